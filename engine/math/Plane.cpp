/*
 * Builds planes with a unit normal and finds where a ray crosses one.
 */
#include "engine/math/Plane.h"

#include <cmath>

namespace engine {

Plane::Plane(const Vector3& inNormal, const Vector3& point)
    : normal(Vec3::Normalized(inNormal)), distance(-glm::dot(Vec3::Normalized(inNormal), point)) {}

// `d` is not rescaled, so it must already suit the unit normal.
Plane::Plane(const Vector3& inNormal, float d) : normal(Vec3::Normalized(inNormal)), distance(d) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = glm::dot(ray.direction, normal);
    float toPlane = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-6f) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    // A plane behind the origin returns false but leaves its negative distance in `enter`.
    return enter > 0.0f;
}

}  // namespace engine
