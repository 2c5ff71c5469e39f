/*
 * Turns a centre and radius into a Bullet sphere; both setters store their value, then call
 * ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletBridge.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(const Vector3& scale) const {
    // A sphere cannot stretch, so radius 0.5 under scale (1, -3, 2) becomes 1.5.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return new btSphereShape(std::max(0.005f, radius_ * s));
}

}  // namespace engine
