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

float Inertia(float mass, float radius) { return std::max(0.01f, 0.5f * mass * radius * radius); }

// Free spin of a wheel off the ground: motor, brake towards standstill, damping.
float SpinFreely(float w, float motor, float brake, float damping, float inertia, float dt) {
    w += motor / inertia * dt;
    float stop = std::min(brake, kMaxTorque) / inertia * dt;
    w = std::fabs(w) <= stop ? 0.0f : w - std::copysign(stop, w);
    return w - w * std::min(1.0f, damping * dt / inertia);
}
}  // namespace

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / 6.2831853f; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    hit = hit_;
    return grounded_;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return body_ ? body_ : gameObject().GetComponentInParent<Rigidbody>();
}

Vector3 WheelCollider::Mount() const { return transform().TransformPoint(center); }

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    Quaternion r = transform().rotation();
    position = Mount() - (r * Vec3::up) * (grounded_ ? travel_ : suspensionDistance);
    rotation = r * Quat::AngleAxis(steerAngle, Vec3::up) * Quat::AngleAxis(spinAngle_, Vec3::right);
}

void WheelCollider::OnEnable() {
    body_ = gameObject().GetComponentInParent<Rigidbody>();
    scene().System<PhysicsWorld>().AddWheel(this);
    registered_ = true;
}

void WheelCollider::OnDisable() {
    if (registered_)
        if (PhysicsWorld* w = scene().FindSystem<PhysicsWorld>()) w->RemoveWheel(this);
    registered_ = false;
    grounded_ = false;
    hit_ = WheelHit{};
}

void WheelCollider::Simulate(PhysicsWorld& world, float dt) {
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

    Quaternion rot = transform().rotation();
    Vector3 up = rot * Vec3::up;
    Vector3 mount = Mount();
    float reach = suspensionDistance + radius;
    RaycastHit ground;
    if (!world.WheelRay(mount, -up, reach, rb, ground)) {
        grounded_ = false;
        hit_ = WheelHit{};
        travel_ = suspensionDistance;
        wasGrounded_ = false;
        angularVelocity_ = SpinFreely(angularVelocity_, motorTorque, brakeTorque, wheelDampingRate, inertia, dt);
        spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt * kRadToDeg, 360.0f);
        return;
    }
    grounded_ = true;
    travel_ = std::clamp(ground.distance - radius, 0.0f, suspensionDistance);
    Vector3 n = ground.normal;
    Vector3 contact = ground.point;
    Vector3 app = contact + up * forceAppPointDistance;
    btVector3 com = body.getCenterOfMassPosition();
    btVector3 rel = ToBt(app) - com;

    // What the wheel stands on may move (another car, a cone).
    btRigidBody* groundBody = nullptr;
    if (Rigidbody* other = ground.collider ? ground.collider->attachedRigidbody() : nullptr)
        if (other->inWorld() && !other->isKinematic()) groundBody = other->bulletBody();
    auto groundVelocity = [&]() {
        return groundBody ? FromBt(groundBody->getVelocityInLocalPoint(ToBt(contact) - groundBody->getCenterOfMassPosition()))
                          : Vector3(0.0f);
    };
    auto pointVelocity = [&]() { return FromBt(body.getVelocityInLocalPoint(rel)) - groundVelocity(); };
    auto push = [&](const Vector3& impulse) {
        body.applyImpulse(ToBt(impulse), rel);
        if (groundBody) groundBody->applyImpulse(ToBt(-impulse), ToBt(contact) - groundBody->getCenterOfMassPosition());
    };

    // Suspension: spring on the compression, damper on its speed; it only ever pushes.
    float compression = reach - ground.distance;
    // The damper works on how fast the compression changed since the last step: unlike the
    // contact's velocity, that is not disturbed by the other wheels' pushes in this step, and
    // sliding along the ground with the body pitched does not count.
    float compressionSpeed = wasGrounded_ ? (compression - lastCompression_) / dt : 0.0f;
    lastCompression_ = compression;
    wasGrounded_ = true;
    float load = std::max(0.0f, suspensionSpring.spring * compression + suspensionSpring.damper * compressionSpeed);
    push(up * (load * dt));

    // Tyre frame on the ground.
    Vector3 heading = rot * Quat::AngleAxis(steerAngle, Vec3::up) * Vec3::forward;
    Vector3 fwd = heading - n * glm::dot(heading, n);
    float fl = glm::length(fwd);
    fwd = fl > 1e-5f ? fwd / fl : glm::normalize(Vec3::ProjectOnPlane(rot * Vec3::forward, n) + Vector3(0, 0, 1e-4f));
    Vector3 side = glm::cross(n, fwd);
    const btMatrix3x3& invI = body.getInvInertiaTensorWorld();
    auto effectiveMass = [&](const Vector3& dir) {
        btVector3 rxd = rel.cross(ToBt(dir));
        float k = body.getInvMass() + rxd.dot(invI * rxd);
        return k > 1e-12f ? 1.0f / k : 0.0f;
    };

    // Grip: full (the curve's peak) while the tyre holds, the curve's value while it slides.
    float prevFwd = std::fabs(hit_.forwardSlip), prevSide = std::fabs(hit_.sidewaysSlip);
    float fwdMu = forwardFriction.Evaluate(std::max(prevFwd, forwardFriction.extremumSlip)) * forwardFriction.stiffness;
    float sideMu = sidewaysFriction.Evaluate(std::max(prevSide, sidewaysFriction.extremumSlip)) * sidewaysFriction.stiffness;
    if (prevFwd > forwardFriction.extremumSlip)  // a spinning or locked wheel slides sideways too
        sideMu = std::min(sideMu, sidewaysFriction.asymptoteValue * sidewaysFriction.stiffness);
    float limitF = fwdMu * load * dt;
    float limitS = sideMu * load * dt;

    // Along the tyre: motor on the spin, then brake and tyre grip as small sequential impulses.
    Vector3 v = pointVelocity();
    float vLong = glm::dot(v, fwd);
    float vLat = glm::dot(v, side);
    float massF = effectiveMass(fwd);
    float w = angularVelocity_ + motorTorque / inertia * dt;
    float brakeLimit = std::min(brakeTorque, kMaxTorque) * dt;
    float coupling = radius * radius / inertia + (massF > 0.0f ? 1.0f / massF : 0.0f);
    float brakeAcc = 0.0f, tyreAcc = 0.0f;
    for (int i = 0; i < 4; ++i) {
        float b = std::clamp(brakeAcc - w * inertia, -brakeLimit, brakeLimit);
        w += (b - brakeAcc) / inertia;
        brakeAcc = b;
        float t = std::clamp(tyreAcc + (w * radius - vLong) / coupling, -limitF, limitF);
        float dj = t - tyreAcc;
        tyreAcc = t;
        w -= dj * radius / inertia;
        if (massF > 0.0f) vLong += dj / massF;
    }
    // Across the tyre: cancel the sideways sliding, as far as grip allows.
    float sideImpulse = std::clamp(-vLat * effectiveMass(side), -limitS, limitS);
    push(fwd * tyreAcc + side * sideImpulse);

    w -= w * std::min(1.0f, wheelDampingRate * dt / inertia);
    angularVelocity_ = w;
    spinAngle_ = std::fmod(spinAngle_ + w * dt * kRadToDeg, 360.0f);

    Vector3 after = pointVelocity();
    float rolling = glm::dot(after, fwd);
    float floor = std::max(std::fabs(rolling), 1.0f);
    hit_.point = contact;
    hit_.normal = n;
    hit_.forwardDir = fwd;
    hit_.sidewaysDir = side;
    hit_.force = load;
    hit_.forwardSlip = (w * radius - rolling) / floor;
    hit_.sidewaysSlip = std::atan(glm::dot(after, side) / floor);
    hit_.collider = ground.collider;
}

}  // namespace engine
