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

struct JointSpring {
    float spring = 35000.0f;  // N per metre of compression
    float damper = 4500.0f;   // N per m/s of compression speed
    float targetPosition = 0.5f;  // kept for templates; the rest position follows the load
};

class WheelCollider : public Component {
public:
    float mass = 20.0f;                // kg, sets the wheel's inertia
    float radius = 0.5f;               // m
    float wheelDampingRate = 0.25f;    // N m s of spin damping
    float suspensionDistance = 0.3f;   // m of travel below the mount
    float forceAppPointDistance = 0.0f;  // m above the contact where the tyre forces act
    Vector3 center{0.0f};              // mount in the object's local frame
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
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // One physics step of this wheel (called by the physics world before Bullet steps).
    void Simulate(PhysicsWorld& world, float dt);

private:
    Vector3 Mount() const;
    float angularVelocity_ = 0.0f;  // rad/s
    float spinAngle_ = 0.0f;        // degrees, for the visible wheel
    float travel_ = 0.0f;           // m from the mount down to the wheel centre
    bool grounded_ = false;
    bool wasGrounded_ = false;
    float lastCompression_ = 0.0f;
    bool registered_ = false;
    WheelHit hit_;
    Rigidbody* body_ = nullptr;
};

}  // namespace engine
