#pragma once
// What a ray or sphere cast found.
#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0.0f};    // world point of the hit (for a sphere cast, on the surface hit)
    Vector3 normal{0.0f};   // surface normal there, unit length
    float distance = 0.0f;  // from the origin along the direction, metres
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;  // the body the collider belongs to, if any
    Transform* transform() const;  // the collider's transform (empty when nothing was hit)
};

}  // namespace engine
