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

btCollisionShape* BoxCollider::CreateStaticShape(const Vector3& scale) const {
    Vector3 h = glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(0.005f));
    btVector3 c[8];
    for (int i = 0; i < 8; ++i) c[i] = btVector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    // Two triangles per face, wound outwards.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    triangles_ = std::make_unique<btTriangleMesh>();
    for (const auto& f : faces) {
        triangles_->addTriangle(c[f[0]], c[f[1]], c[f[2]]);
        triangles_->addTriangle(c[f[0]], c[f[2]], c[f[3]]);
    }
    return new btBvhTriangleMeshShape(triangles_.get(), true);
}

}  // namespace engine
