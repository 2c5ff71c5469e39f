#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/physics/BodyBuilder.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

// An object with a collider of its own answers with that one. For a body, the child index of the
// compound shape is used directly as an index into the body's collider list, so list and compound
// must keep the same order. With three colliders, child 2 gives the third; child -1, or an index
// past the end, falls back to the first. The result is null when the object carries no info or its
// body has no colliders, so callers must test it.
Collider* ResolveCollider(const btCollisionObject* object, int childIndex) {
    auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    if (!info->body) return nullptr;
    const auto& list = info->body->state().colliders;
    if (childIndex >= 0 && size_t(childIndex) < list.size()) return list[size_t(childIndex)];
    return list.empty() ? nullptr : list.front();
}

// A body is judged by the layer of its first collider, even if its other colliders lie on
// different layers; the body's own game object decides only while the list is empty.
int LayerOf(const ObjectInfo& info) {
    if (info.collider) return info.collider->gameObject().layer();
    if (info.body) {
        const auto& list = info.body->state().colliders;
        return list.empty() ? info.body->gameObject().layer() : list.front()->gameObject().layer();
    }
    return 0;
}

namespace {

// Bullet's memory comes from the pool from its first allocation on (before main: nothing makes
// a Bullet object earlier), so a step allocates nothing once the pool has grown.
[[maybe_unused]] const bool bulletPoolInstalled = BulletAllocator::Install();

// Blocks of each size (bytes) kept ready in the pool: contact manifolds and their arrays, collision
// algorithms, broadphase nodes and pairs, and the few larger arrays. A two-minute chase through
// 24 civil cars holds at most about 2,200 of 128 bytes and 1,000 of 512.
constexpr std::pair<std::size_t, long> kBulletRoom[] = {{32, 2048}, {64, 4096}, {128, 3072}, {256, 1024},
                                                       {512, 1536}, {1024, 256}, {2048, 64},  {4096, 32},
                                                       {8192, 16},  {16384, 8},  {32768, 4}};
constexpr int kRoomForObjects = 2048;  // collision objects in the world at once before its lists grow
constexpr int kWheelSolverRounds = 4;
constexpr float kWheelIgnoresLighterThan = 0.05f;  // share of the car's own mass
constexpr float kWheelSettled = 1e-4f;             // N s per wheel: a round that changes a car less ends its rounds

// Pairs worth testing: never two parts of one body, never two pieces of static scenery, never
// layers the matrix keeps apart.
class LayerFilter : public btOverlapFilterCallback {
public:
    // The matrix is read through this reference at each test, so changing a row needs no new
    // filter.
    explicit LayerFilter(const PhysicsWorldImpl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* a = static_cast<const ObjectInfo*>(o0->getUserPointer());
        auto* b = static_cast<const ObjectInfo*>(o1->getUserPointer());
        if (!a || !b) return false;
        if (!a->body && !b->body) return false;
        if (a->body && a->body == b->body) return false;
        int la = LayerOf(*a), lb = LayerOf(*b);
        // Testing one row is enough because IgnoreLayerCollision writes both directions. For
        // layers 3 and 5 this looks at bit 5 (value 32) of row 3.
        return (impl_.ignoreMatrix[la] & (1u << lb)) == 0;
    }

private:
    const PhysicsWorldImpl& impl_;
};

// UseGlobal is resolved when the query is made, so a change to the global setting takes effect
// with the next query.
bool SeesTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<PhysicsWorldImpl>()) {
    auto& w = *impl_;
    w.configuration = std::make_unique<btDefaultCollisionConfiguration>();
    w.dispatcher = std::make_unique<btCollisionDispatcher>(w.configuration.get());
    w.broadphase = std::make_unique<btDbvtBroadphase>();
    w.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    w.world =
        std::make_unique<DynamicsWorld>(w.dispatcher.get(), w.broadphase.get(), w.solver.get(), w.configuration.get());
    w.filter = std::make_unique<LayerFilter>(w);
    w.world->getPairCache()->setOverlapFilterCallback(w.filter.get());
    w.world->setGravity(btVector3(0, -9.81f, 0));
    w.world->setForceUpdateAllAabbs(false);
    // Room for a busy city from the start, so that the step in which the most bodies and contacts
    // so far come together grows nothing: Bullet's blocks of the sizes its steps ask for, its
    // island list, and the world's own lists.
    for (const auto& [size, count] : kBulletRoom) BulletAllocator::Reserve(size, count);
    w.world->ReserveRoom(kRoomForObjects);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world forget it; their Bullet objects are theirs to free.
    auto& w = *impl_;
    // The objects are taken out while the Bullet world still exists; impl_ is destroyed only after
    // this destructor's body has run.
    for (Collider* c : w.colliders) {
        if (c->state().object) w.world->removeCollisionObject(c->state().object.get());
        c->state().world = nullptr;
        c->state().inCompound = false;
    }
    for (Rigidbody* b : w.bodies) {
        if (b->state().inWorld) w.world->removeRigidBody(b->state().body.get());
        b->state().inWorld = false;
        b->state().world = nullptr;
    }
}

void PhysicsWorld::OnSceneUnload() {}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl_->world->getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->world->setGravity(ToBt(g));
    // Bullet stores gravity per body, and its world setter passes a new value on to active bodies
    // only. This loop reaches the sleeping ones too and leaves out bodies that do not use gravity.
    for (Rigidbody* b : impl_->bodies)
        if (b->useGravity() && b->state().inWorld) b->state().body->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Both numbers index a row and serve as a shift count on a 32-bit value, so anything outside
    // 0..31 must stop here.
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        throw std::out_of_range(Format("layers {0} and {1}: outside 0..31", a, b));
    if (ignore) {
        impl_->ignoreMatrix[a] |= 1u << b;
        impl_->ignoreMatrix[b] |= 1u << a;
    } else {
        impl_->ignoreMatrix[a] &= ~(1u << b);
        impl_->ignoreMatrix[b] &= ~(1u << a);
    }
    // Existing pairs are judged again.
    for (Rigidbody* body : impl_->bodies)
        if (body->state().inWorld) body->state().dirty = true;
    // Only bodies were marked, since any pair LayerFilter lets through has at least one body in
    // it.
    impl_->flushNeeded = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Unlike the setter, an impossible layer is answered with false instead of an exception.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (impl_->ignoreMatrix[a] & (1u << b)) != 0;
}

// --- registration ---

const std::vector<Rigidbody*>& PhysicsWorld::Bodies() const {
    return impl_->bodies;
}

void PhysicsWorld::AddBody(Rigidbody* body) {
    auto& s = body->state();
    if (s.world == this) return;
    s.world = this;
    s.dirty = true;
    impl_->bodies.push_back(body);
    // Colliders below may have been static or part of a parent body until now (walked in place:
    // a body added in a step, a shed part, lists nothing on the heap).
    MarkCollidersBelow(body->gameObject());
    impl_->flushNeeded = true;
}

void PhysicsWorld::MarkCollidersBelow(const GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->state().world == this) c->state().dirty = true;
    for (const Transform* child : object.transform().children()) MarkCollidersBelow(child->gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    auto& s = body->state();
    if (s.world != this) return;
    if (s.inWorld) impl_->world->removeRigidBody(s.body.get());
    s.inWorld = false;
    s.pending.clear();  // a body that leaves before its first step takes no push
    // These colliders stay registered with the world. They lose only their tie to the body and are
    // marked dirty, so the next Flush can place them afresh.
    for (Collider* c : s.colliders) {
        impl_->contacts.Forget(c);
        c->state().inCompound = false;
        c->state().body = nullptr;
        c->state().dirty = true;
    }
    s.colliders.clear();
    // Triggers riding on this body.
    for (Collider* c : impl_->colliders)
        if (c->state().body == body) {
            // The compound's colliders had their body cleared above, so those still matching here
            // are tied to the body without being in its list. Their object leaves Bullet before
            // reset frees it.
            if (c->state().object) {
                impl_->world->removeCollisionObject(c->state().object.get());
                c->state().object.reset();
            }
            impl_->contacts.Forget(c);
            c->state().body = nullptr;
            c->state().dirty = true;
        }
    s.world = nullptr;
    EraseValue(impl_->bodies, body);
    impl_->flushNeeded = true;
}

// Adding a collider again to the same world does nothing, which keeps the list free of duplicates.
void PhysicsWorld::AddCollider(Collider* collider) {
    auto& s = collider->state();
    if (s.world == this) return;
    s.world = this;
    s.dirty = true;
    impl_->colliders.push_back(collider);
    impl_->flushNeeded = true;
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    auto& s = collider->state();
    if (s.world != this) return;
    if (s.object) {
        impl_->world->removeCollisionObject(s.object.get());
        s.object.reset();
    }
    // A collider inside a compound has to leave its body's list, and the body's shape must be
    // rebuilt without it. This needs s.body, so it comes before the links are cleared. A collider
    // with its own object is already out of Bullet and needs no flush.
    if (s.inCompound && s.body) {
        EraseValue(s.body->state().colliders, collider);
        MarkBodyDirty(s.body);
    }
    s.inCompound = false;
    s.body = nullptr;
    s.world = nullptr;
    impl_->contacts.Forget(collider);
    EraseValue(impl_->colliders, collider);
}

void PhysicsWorld::AddWheel(WheelCollider* wheel) {
    // Step calls Prepare, Solve and Finish once per entry, so a wheel listed twice would be run
    // twice.
    if (std::find(impl_->wheels.begin(), impl_->wheels.end(), wheel) == impl_->wheels.end())
        impl_->wheels.push_back(wheel);
}

void PhysicsWorld::RemoveWheel(WheelCollider* wheel) {
    EraseValue(impl_->wheels, wheel);
}

void PhysicsWorld::MarkBodyDirty(Rigidbody* body) {
    body->state().dirty = true;
    impl_->flushNeeded = true;
}

// --- the step ---

void PhysicsWorld::Flush() {
    if (!impl_->flushNeeded) return;
    // Cleared before building, so a change flagged during Build is kept for the next Flush.
    impl_->flushNeeded = false;
    BodyBuilder::Build(*impl_, this);
}

void PhysicsWorld::FixedStep() {
    Step(Time::fixedDeltaTime());
}

void PhysicsWorld::Step(float dt) {
    Flush();
    BodyBuilder::SyncToBullet(*impl_);
    // Wheels push their bodies before Bullet integrates.
    auto& wheels = impl_->wheels;
    if (!wheels.empty())
        for (Rigidbody* b : impl_->bodies) {
            BodyState& s = b->state();
            if (!s.inWorld) continue;
            const btTransform& pose = s.body->getWorldTransform();
            s.poseRotation = FromBt(pose.getRotation());
            s.posePosition = FromBt(pose.getOrigin()) - s.poseRotation * s.com;
        }
    for (WheelCollider* w : wheels) w->Prepare(*this, dt);
    // Each car's grounded wheels share out their tyre impulses together, in rounds, until a round
    // changes that car by less than a little: a car rolling straight settles at once, one
    // sliding through a turn takes the rounds it needs. The pushes go to the cars' working
    // velocities, given back to Bullet once after.
    auto& pushed = impl_->wheelBodies;
    for (int round = 0; round < kWheelSolverRounds; ++round) {
        for (WheelSolverBody* b : pushed) b->change = 0.0f;
        for (WheelCollider* w : wheels) w->Solve();
        bool settled = true;
        for (WheelSolverBody* b : pushed) {
            if (b->settled) continue;
            if (b->wheels == 0 || b->change < kWheelSettled * float(b->wheels))  // stood on only
                b->settled = true;
            else
                settled = false;
        }
        if (settled) break;
    }
    for (WheelCollider* w : wheels) w->Finish(dt);
    for (WheelSolverBody* b : impl_->wheelBodies) b->End();
    impl_->wheelBodies.clear();
    for (Rigidbody* b : impl_->bodies) {
        BodyState& s = b->state();
        s.preLinear = s.body->getLinearVelocity();
        s.preAngular = s.body->getAngularVelocity();
        s.preCom = s.body->getCenterOfMassPosition();
    }
    if (recorder_) recorder_->BeforeBulletStep(*this, dt);
    impl_->world->stepSimulation(dt, 0);
    if (recorder_) recorder_->AfterBulletStep(*this);
    BodyBuilder::WriteBack(*impl_);
    DispatchContacts();
}

void PhysicsWorld::DispatchContacts() {
    impl_->contacts.Dispatch(*impl_->world->getDispatcher());
}

// --- queries ---

const unsigned int* PhysicsWorld::ignoreMatrix() const {
    return impl_->ignoreMatrix;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) const {
    if (recorder_) return RecordedRaycast(origin, direction, hit, maxDistance, layerMask, triggers);
    // The query is const to its callers, yet pending rebuilds must be applied first or it would
    // test outdated shapes.
    const_cast<PhysicsWorld*>(this)->Flush();
    float len = glm::length(direction);
    // Written as a negated comparison so that a NaN distance is refused as well.
    if (len < 1e-8f || !(maxDistance > 0.0f)) return false;
    Vector3 dir = direction / len;
    // Bullet needs a finite end point, so an infinite distance becomes 100000. The same reach
    // later scales the hit fraction: direction (0, 0, 2) with distance 50 ends 50 along z, and a
    // hit at fraction 0.2 reports distance 10.
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    PhysicsQuery::Ray ray;
    ray.from = origin;
    ray.to = origin + dir * reach;
    ray.layerMask = layerMask;
    ray.triggers = SeesTriggers(triggers);
    return PhysicsQuery::Raycast(*impl_, ray, reach, hit);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    if (recorder_) return RecordedSphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
    const_cast<PhysicsWorld*>(this)->Flush();
    float len = glm::length(direction);
    if (len < 1e-8f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    Vector3 dir = direction / len;
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    return PhysicsQuery::SphereCast(*impl_, origin, origin + dir * reach, radius, layerMask, SeesTriggers(triggers),
                                    reach, hit);
}

bool PhysicsWorld::WheelRay(const Vector3& origin, const Vector3& direction, float length, const Rigidbody* own,
                            RaycastHit& hit) const {
    if (recorder_) return RecordedWheelRay(origin, direction, length, own, hit);
    // No Flush here: the ray meets the world as last built, which within a step is what Step
    // flushed before running the wheels.
    PhysicsQuery::Ray ray;
    ray.from = origin;
    // The direction is used as given. Since the hit distance is the fraction times length, it is a
    // true distance only for a unit direction.
    ray.to = origin + direction * length;
    ray.layerMask = LayerMask::kEverything;
    // With no own body nothing is skipped, and lighterThan stays 0, which turns the mass test off.
    ray.skip = own;
    // A wheel does not climb onto a cone or a shed part: a step that high in one physics step
    // would kick the car into a roll. The hull meets such small things instead.
    if (own) ray.lighterThan = own->mass() * kWheelIgnoresLighterThan;
    return PhysicsQuery::Raycast(*impl_, ray, length, hit);
}

// --- the same queries, told to the recorder ---

bool PhysicsWorld::RecordedRaycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                                   int layerMask, QueryTriggerInteraction triggers) const {
    Recorder* recorder = recorder_;
    recorder->BeginQuery();
    // While recorder_ is null, the call below takes the plain path instead of coming back here;
    // the pointer is restored right after.
    recorder_ = nullptr;
    const bool found = Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    recorder_ = recorder;
    float len = glm::length(direction);
    if (len < 1e-8f || !(maxDistance > 0.0f)) return found;  // asked nothing of Bullet
    // Worked out exactly as in Raycast, so the recorder is told the same segment that was tested.
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    recorder->Ray(origin, origin + direction / len * reach, layerMask, SeesTriggers(triggers), nullptr, 0.0f,
                  found ? &hit : nullptr);
    return found;
}

bool PhysicsWorld::RecordedSphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    Recorder* recorder = recorder_;
    recorder->BeginQuery();
    recorder_ = nullptr;
    const bool found = SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
    recorder_ = recorder;
    float len = glm::length(direction);
    // The same refusals as in SphereCast: such a call reaches the recorder as BeginQuery with no
    // Sweep after it.
    if (len < 1e-8f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return found;
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    recorder->Sweep(origin, origin + direction / len * reach, radius, layerMask, SeesTriggers(triggers),
                    found ? &hit : nullptr);
    return found;
}

bool PhysicsWorld::RecordedWheelRay(const Vector3& origin, const Vector3& direction, float length, const Rigidbody* own,
                                    RaycastHit& hit) const {
    Recorder* recorder = recorder_;
    recorder->BeginQuery();
    recorder_ = nullptr;
    const bool found = WheelRay(origin, direction, length, own, hit);
    recorder_ = recorder;
    // Mask, trigger setting and mass limit repeat what WheelRay sets up, and must change together
    // with it for a replay to ask the same question.
    recorder->Ray(origin, origin + direction * length, LayerMask::kEverything, false, own,
                  own ? own->mass() * kWheelIgnoresLighterThan : 0.0f, found ? &hit : nullptr);
    return found;
}

}  // namespace engine
