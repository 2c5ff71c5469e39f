#pragma once
// A wheel on the Rigidbody above it: a suspension ray cast down from the mount (the object's
// position plus `center`), a spring and damper pushing the body up, and tyre forces from the
// forward and sideways friction curves scaled by the load. Motor and brake torque act on the
// wheel's own spin, which the tyre couples to the ground. Deactivating the wheel's object (or
// disabling the component) takes the wheel out of the simulation; its settings and spin stay.
#include "engine/math/Vector.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
class Collider;

struct JointSpring {
    float spring = 35000.0f;      // N per metre of compression
    float damper = 4500.0f;       // N per m/s of compression speed
    float targetPosition = 0.5f;  // kept for templates; the rest position follows the load
};

class WheelCollider : public Component {
public:
    float mass = 20.0f;                  // kg, sets the wheel's inertia
    float radius = 0.5f;                 // m
    float wheelDampingRate = 0.25f;      // N m s of spin damping
    float suspensionDistance = 0.3f;     // m of travel below the mount
    float forceAppPointDistance = 0.0f;  // m above the contact where the tyre forces act
    Vector3 center{0.0f};                // mount in the object's local frame
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;  // N m, positive drives forwards
    float brakeTorque = 0.0f;  // N m, >= 0; any huge value locks the wheel
    float steerAngle = 0.0f;   // degrees about the body's up axis, positive turns right

    // Spin in revolutions per minute.
    float rpm() const;
    bool isGrounded() const { return grounded_; }
    // The contact of the last physics step; false (and a zero normal) when airborne.
    bool GetGroundHit(WheelHit& hit) const;
    // Where the visible wheel goes: on the suspension, steered and spun.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // The same pose in the wheel object's own frame (cheap: no world matrices involved).
    void GetLocalPose(Vector3& position, Quaternion& rotation) const;
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // A physics step of the wheels, run by the physics world before Bullet steps: every wheel
    // casts its ray and pushes with its spring, then each car's grounded wheels share out their
    // tyre impulses over a few rounds, then each records its contact. The pushes go to the car's
    // working velocities (engine/physics/WheelSolverBody); Solve adds how much impulse it changed
    // (N s) to the car's count, so that the car's rounds stop once it has settled.
    void Prepare(PhysicsWorld& world, float dt);
    void Solve();
    void Finish(float dt);

private:
    Vector3 Mount() const;
    Vector3 PointVelocity() const;
    void Push(const Vector3& impulse);
    float EffectiveMass(const Vector3& dir) const;
    float angularVelocity_ = 0.0f;  // rad/s
    float spinAngle_ = 0.0f;        // degrees, for the visible wheel
    float travel_ = 0.0f;           // m from the mount down to the wheel centre
    bool grounded_ = false;
    bool wasGrounded_ = false;
    float lastCompression_ = 0.0f;
    bool registered_ = false;
    WheelHit hit_;
    Rigidbody* body_ = nullptr;
    // This step's contact while the tyre impulses are shared out.
    bool solving_ = false;
    Rigidbody* groundBody_ = nullptr;
    Collider* hitCollider_ = nullptr;
    Vector3 contact_{0.0f}, app_{0.0f}, relApp_{0.0f}, relGround_{0.0f}, normal_{0.0f}, fwd_{0.0f}, side_{0.0f};
    float inertia_ = 1.0f, coupling_ = 1.0f;
    float load_ = 0.0f, massF_ = 0.0f, massS_ = 0.0f, limitF_ = 0.0f, limitS_ = 0.0f, brakeLimit_ = 0.0f;
    float brakeAcc_ = 0.0f, tyreAcc_ = 0.0f, sideAcc_ = 0.0f;
};

}  // namespace engine
