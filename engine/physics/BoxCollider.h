#pragma once
// A box around `center` with edge lengths `size`, in the object's local frame.
#include "engine/physics/Collider.h"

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

private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

}  // namespace engine
