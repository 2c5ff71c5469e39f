/*
 * Wraps one Bullet rigid body, turning setters and pushes into Bullet calls, while changes of
 * mass, gravity, kinematic state and centre of mass are flagged to the physics world through
 * MarkBodyDirty. Two shared fields steer it: `world` is set while the body belongs to a physics
 * world, `inWorld` once it has really joined the simulation. A push meets two gates in turn: Defer
 * stores it in the gap between those stages, then Accepts drops it when the body is out or
 * kinematic. ApplyPending later replays the stored pushes through the same public methods.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {
    state_->info.body = this;
    // Room for a car's colliders from the start: a body built in a physics step (a cone dropped
    // in the frame before) then allocates nothing there.
    state_->colliders.reserve(4);
    state_->emptyShape = std::make_unique<btSphereShape>(0.5f);
    btVector3 inertia(0, 0, 0);
    state_->emptyShape->calculateLocalInertia(mass_, inertia);
    // With a null motion state Bullet does not exchange poses with the Transform by itself.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, state_->emptyShape.get(), inertia);
    state_->body = std::make_unique<btRigidBody>(info);
    state_->body->setUserPointer(&state_->info);
    ApplyDamping();
}

Rigidbody::~Rigidbody() {
    // Has to happen here, while state_ is still whole: members are destroyed only after this body
    // has run.
    if (state_->world) state_->world->RemoveBody(this);
}

btRigidBody* Rigidbody::bulletBody() const {
    return state_->body.get();
}
bool Rigidbody::inWorld() const {
    return state_->inWorld;
}

void Rigidbody::OnEnable() {
    scene().System<PhysicsWorld>().AddBody(this);
}
void Rigidbody::OnDisable() {
    if (state_->world) state_->world->RemoveBody(this);
}

void Rigidbody::SetMass(float kg) {
    // The floor matters because Bullet treats a mass of 0 as a static body.
    mass_ = std::max(kg, 1e-4f);
    state_->dirty = true;
    if (state_->world) state_->world->MarkBodyDirty(this);
}

void Rigidbody::ApplyDamping() {
    // Bullet scales velocity by (1 - d)^dt each step; pick d so that a step of the fixed length
    // scales it by 1 / (1 + drag * dt).
    float dt = Time::fixedDeltaTime();
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02 a step keeps 1 / 1.02
    // = 0.9804 of the velocity; raised to the power 50 that is about 0.37, so d is about 0.63. The
    // result fits only the step length read above.
    auto toBullet = [dt](float drag) {
        if (drag <= 0.0f) return 0.0f;
        float perStep = 1.0f / (1.0f + drag * dt);
        return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
    };
    state_->body->setDamping(toBullet(drag_), toBullet(angularDrag_));
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    ApplyDamping();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (state_->world) state_->world->MarkBodyDirty(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Repeating the current value neither wipes the velocities nor marks the body dirty.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (kinematic) {
        state_->body->setLinearVelocity(btVector3(0, 0, 0));
        state_->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (state_->world) state_->world->MarkBodyDirty(this);
}

Vector3 Rigidbody::velocity() const {
    return FromBt(state_->body->getLinearVelocity());
}
void Rigidbody::SetVelocity(const Vector3& v) {
    state_->body->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so a new velocity must also wake it.
    state_->body->activate();
}
Vector3 Rigidbody::angularVelocity() const {
    return FromBt(state_->body->getAngularVelocity());
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
    state_->body->setAngularVelocity(ToBt(w));
    state_->body->activate();
}

Vector3 Rigidbody::centerOfMass() const {
    return state_->com;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    state_->com = local;
    state_->comSet = true;
    if (state_->world) state_->world->MarkBodyDirty(this);
}

void Rigidbody::ResetCenterOfMass() {
    // Only the flag is dropped here; the last `com` stays in place until something else overwrites
    // it.
    state_->comSet = false;
    if (state_->world) state_->world->MarkBodyDirty(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // In the world Bullet's own position is used; before that the local centre goes through the
    // Transform.
    if (state_->inWorld) return FromBt(state_->body->getCenterOfMassPosition());
    return transform().TransformPoint(state_->com);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Bullet's "local point" is an offset from the centre of mass in world axes, so the body's
    // rotation is not undone here.
    btVector3 rel = ToBt(worldPoint) - state_->body->getCenterOfMassPosition();
    return FromBt(state_->body->getVelocityInLocalPoint(rel));
}

namespace {
bool Accepts(const Rigidbody& rb, const BodyState& s) {
    return s.inWorld && !rb.isKinematic();
}
}  // namespace

// A body enabled this frame joins the world at the next step; what pushes it before then is kept
// for that step instead of being lost. A body that is out of any world (disabled, inactive) or
// kinematic takes no push at all.
bool Rigidbody::Defer(int kind, const Vector3& value, const Vector3& point, ForceMode mode) {
    // True means the push is stored and the caller must stop. False means either that the body can
    // take it now or that it takes none; Accepts tells these apart.
    if (state_->inWorld || !state_->world || isKinematic_) return false;
    PendingPush push;
    push.kind = PendingPush::Kind(kind);
    push.value = value;
    push.point = point;
    push.mode = int(mode);
    state_->pending.push_back(push);
    return true;
}

void Rigidbody::ApplyPending() {
    PendingPushes pending;
    // Emptying the queue first keeps a push that gets deferred again out of the list being walked.
    // For the replay to take effect, inWorld must already be true; a body turned kinematic
    // meanwhile loses its stored pushes in Accepts.
    std::swap(pending, state_->pending);
    pending.ForEach([this](const PendingPush& p) {
        const ForceMode mode = ForceMode(p.mode);
        switch (p.kind) {
            case PendingPush::Kind::Force:
                AddForce(p.value, mode);
                break;
            case PendingPush::Kind::ForceAtPosition:
                AddForceAtPosition(p.value, p.point, mode);
                break;
            case PendingPush::Kind::Torque:
                AddTorque(p.value, mode);
                break;
            case PendingPush::Kind::Explosion:
                // Unpacks what AddExplosionForce packed: x is the force, y the radius, z the
                // upwards modifier.
                AddExplosionForce(p.value.x, p.point, p.value.y, p.value.z, mode);
                break;
        }
    });
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (Defer(int(PendingPush::Kind::Force), force, Vector3(0.0f), mode)) return;
    if (!Accepts(*this, *state_)) return;
    btRigidBody& b = *state_->body;
    b.activate();
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division by it, so the result is the same
            // for light and heavy bodies. A VelocityChange of 2 m/s at 1000 kg becomes an impulse
            // of 2000.
            b.applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(ToBt(force * mass_));
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    // The direction is turned to world space at the call, so a deferred push keeps it even if the
    // object rotates before the step.
    AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (Defer(int(PendingPush::Kind::ForceAtPosition), force, worldPoint, mode)) return;
    if (!Accepts(*this, *state_)) return;
    btRigidBody& b = *state_->body;
    b.activate();
    // Bullet wants the lever arm from the centre of mass, not the world point itself.
    btVector3 rel = ToBt(worldPoint) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(ToBt(force), rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(ToBt(force * mass_), rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(ToBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(ToBt(force * mass_), rel);
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (Defer(int(PendingPush::Kind::Torque), torque, Vector3(0.0f), mode)) return;
    if (!Accepts(*this, *state_)) return;
    btRigidBody& b = *state_->body;
    b.activate();
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(ToBt(torque));
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            // The mass-independent modes bypass the inertia tensor by changing the spin directly.
            // An acceleration of 10 rad/s^2 with a 0.02 s step adds 0.2 rad/s at once.
            b.setAngularVelocity(b.getAngularVelocity() + ToBt(torque) * Time::fixedDeltaTime());
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + ToBt(torque));
            break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(transform().TransformDirection(localTorque), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (Defer(int(PendingPush::Kind::Explosion), Vector3(explosionForce, radius, upwardsModifier), position, mode))
        return;
    if (!Accepts(*this, *state_)) return;
    btVector3 lo, hi;
    state_->body->getAabb(lo, hi);
    // Nearest point of the world-aligned bounding box, not of the exact shape. An explosion inside
    // the box gives distance 0 and so the full force.
    Vector3 nearest = glm::clamp(position, FromBt(lo), FromBt(hi));
    float distance = glm::length(nearest - position);
    if (radius > 0.0f && distance > radius) return;
    // At radius 10 and distance 4 this leaves 0.6 of the force. Range uses the real position; the
    // lowered centre below changes only the direction.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    Vector3 centre = position - Vec3::up * upwardsModifier;
    Vector3 dir = worldCenterOfMass() - centre;
    // Normalizing a near-zero vector would feed NaN into Bullet, so a blast right at the centre of
    // mass pushes straight up.
    if (glm::dot(dir, dir) < 1e-8f) dir = Vec3::up;
    AddForceAtPosition(glm::normalize(dir) * explosionForce * falloff, nearest, mode);
}

}  // namespace engine
