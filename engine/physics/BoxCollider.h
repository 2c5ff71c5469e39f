#pragma once
// A box around `center` with edge lengths `size`, in the object's local frame.
#include "engine/physics/Collider.h"

class btTriangleMesh;

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider();
    ~BoxCollider() override;
    Vector3 center() const { return center_; }
    Vector3 size() const { return size_; }
    void SetCenter(const Vector3& c);
    void SetSize(const Vector3& s);

protected:
    btCollisionShape* CreateShape(const Vector3& scale) const override;
    Vector3 LocalCenter() const override { return center_; }
    // Static boxes are built from triangles: rays against a large box shape (a ground slab, a
    // road piece) lose centimetres in Bullet, against triangles they are exact.
    btCollisionShape* CreateStaticShape(const Vector3& scale) const override;

private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
    mutable std::unique_ptr<btTriangleMesh> triangles_;
};

}  // namespace engine
