#pragma once
// A half-line from `origin` along the unit vector `direction`.
#include "engine/math/Vector.h"

namespace engine {

struct Ray {
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Vec3::Normalized(d)) {}
    Vector3 origin{0.0f};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
