#pragma once
// A moving body. It gathers the non-trigger colliders on its object and below into one shape,
// follows its Transform (the pose is written back after every physics step, and moving the
// Transform from code teleports the body, keeping its velocity), and leaves the physics world
// while its object is inactive or it is disabled. Angles of angular velocity are in radians/s.
#include <memory>

#include "engine/math/Vector.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"

class btRigidBody;

namespace engine {

struct BodyState;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kg);  // clamped to at least 1e-4 kg
    // Unity-style drag: the velocity shrinks by 1 / (1 + drag * dt) every step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // A kinematic body is moved only by its Transform; forces do nothing.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // Centre of mass in the object's local frame. Until set, the centre of the collider shapes.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Velocity of a world point fixed to the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // A push given to a body that was enabled this frame and has not joined the physics world yet
    // is kept and given at its first step. Kinematic or disabled bodies take none.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    // A push away from `position`, falling off linearly to nothing at `radius` (no fall-off when
    // radius <= 0), applied at the body's nearest point so that it also spins. The explosion seems
    // `upwardsModifier` metres lower than it is, which lifts what it pushes. Bodies beyond the
    // radius are untouched.
    void AddExplosionForce(float explosionForce, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool inWorld() const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine side: the Bullet body (none while out of the world).
    btRigidBody* bulletBody() const;

    // Engine side: the physics bookkeeping.
    BodyState& state() const { return *state_; }

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class BodyBuilder;
    friend class ContactTracker;
    void ApplyDamping();
    bool Defer(int kind, const Vector3& value, const Vector3& point, ForceMode mode);
    void ApplyPending();  // the world calls this as the body joins it
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    std::unique_ptr<BodyState> state_;
};

}  // namespace engine
