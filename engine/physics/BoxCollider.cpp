#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/BulletBridge.h"

namespace engine {

BoxCollider::BoxCollider() = default;
BoxCollider::~BoxCollider() = default;

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(const Vector3& scale) const {
    Vector3 half = glm::abs(size_ * scale) * 0.5f;
    half = glm::max(half, Vector3(0.005f));
    auto* box = new btBoxShape(ToBt(half));
    // Bullet keeps a collision margin inside the box, so it stays exactly this size.
    return box;
}

}  // namespace engine
