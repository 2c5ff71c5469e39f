#pragma once
// A plane n·x + distance = 0. Points on the side the normal points to are at a positive distance.
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

class Plane {
public:
    Plane() = default;
    // Through `point`, facing `inNormal` (normalised here).
    Plane(const Vector3& inNormal, const Vector3& point);
    Plane(const Vector3& inNormal, float d);

    Vector3 normal{0, 1, 0};
    float distance = 0.0f;

    float GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    // Where the ray meets the plane: true, with `enter` its distance along the ray, only when it
    // meets it ahead of its origin. A ray parallel to the plane never meets it (enter 0).
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
