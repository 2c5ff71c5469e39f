#pragma once
// Base of the colliders. A collider that has a Rigidbody on its own object or a parent becomes
// part of that body; one without is static scenery. A trigger never pushes anything: it only
// reports OnTriggerEnter / OnTriggerExit (once per pair) to its object and its body's object,
// and to the other side. Colliders take part only while enabled on an active object.
#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderState;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // The body this collider is part of (also for triggers that ride on a body), or none.
    Rigidbody* attachedRigidbody() const;
    // True while the collider is in the physics world.
    bool inWorld() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A new Bullet shape for this collider at the given world scale, centred on the collider's
    // own frame (the shape's centre offset included).
    virtual btCollisionShape* CreateShape(const Vector3& scale) const = 0;
    // The shape for solid static scenery; the same as CreateShape unless a collider knows better.
    virtual btCollisionShape* CreateStaticShape(const Vector3& scale) const { return CreateShape(scale); }
    // Can this collider be part of a moving body? (Triangle meshes cannot.)
    virtual bool CanBeDynamic() const { return true; }
    // Unscaled offset of the shape's centre in the object's local frame.
    virtual Vector3 LocalCenter() const { return Vector3(0.0f); }
    // The shape's size or centre changed: rebuild it at the next step.
    void ShapeChanged();

    // Engine side: the physics bookkeeping.
    ColliderState& state() const { return *state_; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class BodyBuilder;
    friend class ContactTracker;
    bool isTrigger_ = false;
    std::unique_ptr<ColliderState> state_;
};

}  // namespace engine
