#pragma once
// A sphere of `radius` around `center`, in the object's local frame (scaled by the largest axis).
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    float radius() const { return radius_; }
    void SetCenter(const Vector3& c);
    void SetRadius(float r);

protected:
    btCollisionShape* CreateShape(const Vector3& scale) const override;
    Vector3 LocalCenter() const override { return center_; }

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
