#pragma once
// A contact between two colliders as seen from one of them: OnCollisionEnter receives the
// other side in `collider` / `rigidbody`.
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // points from the other collider towards this one
};

class Collision {
public:
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
    Vector3 relativeVelocity{0.0f};  // velocity of the other side relative to this one, m/s
    Vector3 impulse{0.0f};           // total impulse the solver applied at the contact, N s
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;  // the other collider's object
    Transform* transform() const;
};

}  // namespace engine
