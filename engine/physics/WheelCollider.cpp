#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kMaxTorque = 1e30f;  // "locked" brakes (the handbrake uses the largest float)
constexpr float kMaxSpin = 400.0f;   // rad/s: a wheel revving in the air stops speeding up here

float Inertia(float mass, float radius) {
    return std::max(0.01f, 0.5f * mass * radius * radius);
}

// Free spin of a wheel off the ground: motor, brake towards standstill, damping.
float SpinFreely(float w, float motor, float brake, float damping, float inertia, float dt) {
    w += motor / inertia * dt;
    float stop = std::min(brake, kMaxTorque) / inertia * dt;
    w = std::fabs(w) <= stop ? 0.0f : w - std::copysign(stop, w);
    w -= w * std::min(1.0f, damping * dt / inertia);
    return std::clamp(w, -kMaxSpin, kMaxSpin);
}
}  // namespace

float WheelCollider::rpm() const {
    return angularVelocity_ * 60.0f / 6.2831853f;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    hit = hit_;
    return grounded_;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return body_ ? body_ : gameObject().GetComponentInParent<Rigidbody>();
}

Vector3 WheelCollider::Mount() const {
    return transform().TransformPoint(center);
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    Quaternion r = transform().rotation();
    position = Mount() - (r * Vec3::up) * (grounded_ ? travel_ : suspensionDistance);
    rotation = r * Quat::AngleAxis(steerAngle, Vec3::up) * Quat::AngleAxis(spinAngle_, Vec3::right);
}

void WheelCollider::GetLocalPose(Vector3& position, Quaternion& rotation) const {
    position = center - Vec3::up * (grounded_ ? travel_ : suspensionDistance);
    // Steer about up, then spin about the axle: written out, as this runs for every wheel each frame.
    float s = 0.5f * steerAngle / kRadToDeg, t = 0.5f * spinAngle_ / kRadToDeg;
    float cs = std::cos(s), ss = std::sin(s), ct = std::cos(t), st = std::sin(t);
    rotation = Quaternion(cs * ct, cs * st, ss * ct, -ss * st);
}

void WheelCollider::OnEnable() {
    body_ = gameObject().GetComponentInParent<Rigidbody>();
    // A wheel comes back rolling with its car as the car moves now, not with the spin it had
    // when it was switched off: a racer rebuilt after its wreck set down on its start with its
    // wheels still spinning at chase speed, and rolled over on the spot.
    angularVelocity_ = 0.0f;
    if (body_ && radius > 0.0f) angularVelocity_ = glm::dot(body_->velocity(), transform().forward()) / radius;
    scene().System<PhysicsWorld>().AddWheel(this);
    registered_ = true;
}

void WheelCollider::OnDisable() {
    if (registered_)
        if (PhysicsWorld* w = scene().FindSystem<PhysicsWorld>()) w->RemoveWheel(this);
    registered_ = false;
    grounded_ = false;
    wasGrounded_ = false;
    solving_ = false;
    hit_ = WheelHit{};
}

void WheelCollider::Prepare(PhysicsWorld& world, float dt) {
    solving_ = false;
    if (!body_ || !body_->inWorld()) body_ = gameObject().GetComponentInParent<Rigidbody>();
    Rigidbody* rb = body_;
    float inertia = Inertia(mass, radius);
    if (!rb || !rb->inWorld() || rb->isKinematic()) {
        grounded_ = false;
        hit_ = WheelHit{};
        return;
    }
    btRigidBody& body = *rb->bulletBody();
    if (body.getActivationState() != DISABLE_DEACTIVATION) body.forceActivationState(DISABLE_DEACTIVATION);

    // The wheel's pose, straight from the body's when the wheel hangs directly under it (the
    // usual set-up), which spares recomputing the wheel's Transform every step.
    Quaternion rot;
    Vector3 mount;
    const Transform& wt = transform();
    if (wt.parent() == &rb->transform()) {
        const BodyState& bs = rb->state();
        const Quaternion& bodyRot = bs.poseRotation;
        const Vector3& root = bs.posePosition;
        rot = bodyRot * wt.localRotation();
        mount = root + bodyRot * (wt.localPosition() + wt.localRotation() * (center * wt.localScale()));
    } else {
        rot = wt.rotation();
        mount = Mount();
    }
    Vector3 up = rot * Vec3::up;
    // The ray starts a radius above the mount, so a car pressed down onto its belly still finds
    // the ground under its wheels.
    float reach = suspensionDistance + radius;
    RaycastHit ground;
    if (!world.WheelRay(mount + up * radius, -up, reach + radius, rb, ground)) {
        grounded_ = false;
        hit_ = WheelHit{};
        travel_ = suspensionDistance;
        wasGrounded_ = false;
        angularVelocity_ = SpinFreely(angularVelocity_, motorTorque, brakeTorque, wheelDampingRate, inertia, dt);
        spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt * kRadToDeg, 360.0f);
        return;
    }
    float fromMount = ground.distance - radius;
    grounded_ = true;
    auto& pushed = world.impl().wheelBodies;
    if (rb->state().wheelSolver.Begin(body)) pushed.push_back(&rb->state().wheelSolver);
    travel_ = std::clamp(fromMount - radius, 0.0f, suspensionDistance);
    Vector3 n = ground.normal;
    contact_ = ground.point;
    app_ = contact_ + up * forceAppPointDistance;
    relApp_ = app_ - FromBt(body.getCenterOfMassPosition());

    // What the wheel stands on may move (another car, a cone).
    groundBody_ = nullptr;
    if (Rigidbody* other = ground.collider ? ground.collider->attachedRigidbody() : nullptr)
        if (other->inWorld() && !other->isKinematic() && other != rb) {
            groundBody_ = other;
            relGround_ = contact_ - FromBt(other->bulletBody()->getCenterOfMassPosition());
            if (other->state().wheelSolver.Begin(*other->bulletBody())) pushed.push_back(&other->state().wheelSolver);
        }

    // Suspension: spring on the compression, damper on how fast it changed since the last step
    // (unlike the contact's velocity, that is not disturbed by the other wheels' pushes in this
    // step, and sliding along the ground with the body pitched does not count). It only pushes.
    float compression = reach - fromMount;
    float compressionSpeed = wasGrounded_ ? (compression - lastCompression_) / dt : 0.0f;
    lastCompression_ = compression;
    wasGrounded_ = true;
    load_ = std::max(0.0f, suspensionSpring.spring * compression + suspensionSpring.damper * compressionSpeed);
    Push(up * (load_ * dt));

    // Tyre frame on the ground.
    float steer = steerAngle / kRadToDeg;
    Vector3 heading = rot * Vector3(std::sin(steer), 0.0f, std::cos(steer));
    Vector3 fwd = heading - n * glm::dot(heading, n);
    float fl = glm::length(fwd);
    fwd_ = fl > 1e-5f ? fwd / fl : Vec3::Normalized(Vec3::ProjectOnPlane(rot * Vec3::up, n));
    side_ = glm::cross(n, fwd_);
    normal_ = n;
    hitCollider_ = ground.collider;
    massF_ = EffectiveMass(fwd_);
    massS_ = EffectiveMass(side_);

    // Grip: full (the curve's peak) while the tyre holds, the curve's value while it slides.
    float prevFwd = std::fabs(hit_.forwardSlip), prevSide = std::fabs(hit_.sidewaysSlip);
    float fwdMu = forwardFriction.Evaluate(std::max(prevFwd, forwardFriction.extremumSlip)) * forwardFriction.stiffness;
    float sideMu =
        sidewaysFriction.Evaluate(std::max(prevSide, sidewaysFriction.extremumSlip)) * sidewaysFriction.stiffness;
    if (prevFwd > forwardFriction.extremumSlip)  // a spinning or locked wheel slides sideways too
        sideMu = std::min(sideMu, sidewaysFriction.asymptoteValue * sidewaysFriction.stiffness);
    limitF_ = fwdMu * load_ * dt;
    limitS_ = sideMu * load_ * dt;
    brakeLimit_ = std::min(brakeTorque, kMaxTorque) * dt;
    inertia_ = inertia;
    coupling_ = radius * radius / inertia + (massF_ > 0.0f ? 1.0f / massF_ : 0.0f);
    // The motor works on the wheel's spin; the tyre passes what it can to the ground.
    angularVelocity_ += motorTorque / inertia * dt;
    brakeAcc_ = tyreAcc_ = sideAcc_ = 0.0f;
    solving_ = true;
    ++rb->state().wheelSolver.wheels;
}

void WheelCollider::Solve() {
    if (!solving_) return;
    WheelSolverBody& car = body_->state().wheelSolver;
    if (car.settled) return;
    const float inertia = inertia_;
    Vector3 v = PointVelocity();
    // Brake: towards standstill of the spin, as far as its torque reaches.
    if (brakeLimit_ > 0.0f) {
        float b = std::clamp(brakeAcc_ - angularVelocity_ * inertia, -brakeLimit_, brakeLimit_);
        angularVelocity_ += (b - brakeAcc_) / inertia;
        brakeAcc_ = b;
    }
    // Along the tyre: match the tyre's surface speed to the ground, within grip.
    float t = std::clamp(tyreAcc_ + (angularVelocity_ * radius - glm::dot(v, fwd_)) / coupling_, -limitF_, limitF_);
    float dj = t - tyreAcc_;
    tyreAcc_ = t;
    angularVelocity_ -= dj * radius / inertia;
    // Across the tyre: cancel the sideways sliding, within grip.
    float sd = std::clamp(sideAcc_ - glm::dot(v, side_) * massS_, -limitS_, limitS_);
    float ds = sd - sideAcc_;
    sideAcc_ = sd;
    Push(fwd_ * dj + side_ * ds);
    car.change += std::fabs(dj) + std::fabs(ds);
}

void WheelCollider::Finish(float dt) {
    if (!solving_) return;
    solving_ = false;
    const float inertia = inertia_;
    float w = angularVelocity_;
    w -= w * std::min(1.0f, wheelDampingRate * dt / inertia);
    angularVelocity_ = w;
    spinAngle_ = std::fmod(spinAngle_ + w * dt * kRadToDeg, 360.0f);

    Vector3 after = PointVelocity();
    float rolling = glm::dot(after, fwd_);
    float floor = std::max(std::fabs(rolling), 1.0f);
    hit_.point = contact_;
    hit_.normal = normal_;
    hit_.forwardDir = fwd_;
    hit_.force = load_;
    hit_.forwardSlip = (w * radius - rolling) / floor;
    hit_.sidewaysSlip = std::atan(glm::dot(after, side_) / floor);
    hit_.collider = hitCollider_;
}

// Both from the step's working copies of the velocities (engine/physics/WheelSolverBody).
Vector3 WheelCollider::PointVelocity() const {
    const WheelSolverBody& body = body_->state().wheelSolver;
    Vector3 v = FromBt(body.linear()) + glm::cross(FromBt(body.angular()), relApp_);
    if (groundBody_) {
        const WheelSolverBody& g = groundBody_->state().wheelSolver;
        v -= FromBt(g.linear()) + glm::cross(FromBt(g.angular()), relGround_);
    }
    return v;
}

void WheelCollider::Push(const Vector3& impulse) {
    body_->state().wheelSolver.Push(ToBt(impulse), ToBt(relApp_));
    if (groundBody_) groundBody_->state().wheelSolver.Push(ToBt(-impulse), ToBt(relGround_));
}

float WheelCollider::EffectiveMass(const Vector3& dir) const {
    btRigidBody& body = *body_->bulletBody();
    btVector3 rxd = ToBt(relApp_).cross(ToBt(dir));
    float k = body.getInvMass() + rxd.dot(body.getInvInertiaTensorWorld() * rxd);
    return k > 1e-12f ? 1.0f / k : 0.0f;
}

}  // namespace engine
