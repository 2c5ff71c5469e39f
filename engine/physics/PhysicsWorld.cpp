#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

Collider* ResolveCollider(const btCollisionObject* object, int childIndex) {
    auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    if (!info->body) return nullptr;
    const auto& list = info->body->state().colliders;
    if (childIndex >= 0 && size_t(childIndex) < list.size()) return list[size_t(childIndex)];
    return list.empty() ? nullptr : list.front();
}

int LayerOf(const ObjectInfo& info) {
    if (info.collider) return info.collider->gameObject().layer();
    if (info.body) {
        const auto& list = info.body->state().colliders;
        return list.empty() ? info.body->gameObject().layer() : list.front()->gameObject().layer();
    }
    return 0;
}

namespace {

constexpr int kWheelSolverRounds = 4;
constexpr float kWheelIgnoresLighterThan = 0.05f;  // share of the car's own mass
constexpr float kWheelSettled = 1e-3f;  // N s per wheel: a round that changes less ends the rounds
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

// Pairs worth testing: never two parts of one body, never two pieces of static scenery, never
// layers the matrix keeps apart.
class LayerFilter : public btOverlapFilterCallback {
public:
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
        return (impl_.ignoreMatrix[la] & (1u << lb)) == 0;
    }

private:
    const PhysicsWorldImpl& impl_;
};

bool SeesTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, int mask, bool triggers, const btCollisionObject* skip)
        : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers), skip(skip) {
        // The default sub-simplex cast loses centimetres against large boxes such as the ground.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Boxes are met exactly, here, instead of by Bullet's convex cast, which loses centimetres
    // against large boxes such as the ground: the wheels stand on these hits.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object == skip) return false;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape && shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const_cast<RayCallback*>(this)->HitBox(*object, *static_cast<const btBoxShape*>(shape));
            return false;
        }
        return true;
    }
    void HitBox(const btCollisionObject& object, const btBoxShape& box) {
        Collider* c = ResolveCollider(&object, -1);
        if (!c || (c->isTrigger() && !triggers) || !(mask & (1 << c->gameObject().layer()))) return;
        const btTransform& pose = object.getWorldTransform();
        const btTransform toLocal = pose.inverse();
        const btVector3 from = toLocal * m_rayFromWorld;
        const btVector3 d = toLocal * m_rayToWorld - from;
        const btVector3 h = box.getHalfExtentsWithMargin();
        // Slabs: the ray enters the box at the latest of its entries into the three slabs.
        btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
        int axis = -1;
        btScalar side = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < btScalar(1e-12)) {
                if (from[i] < -h[i] || from[i] > h[i]) return;
                continue;
            }
            btScalar t0 = (-h[i] - from[i]) / d[i], t1 = (h[i] - from[i]) / d[i];
            btScalar s = -1;  // entering through the face on the negative side
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1;
            }
            if (t0 > enter) {
                enter = t0;
                axis = i;
                side = s;
            }
            leave = std::min(leave, t1);
        }
        // No hit when the ray misses, starts inside (as a convex cast would not report it either)
        // or ends short of the box.
        if (axis < 0 || enter > leave || enter < 0 || enter > 1 || enter >= m_closestHitFraction) return;
        btVector3 normal(0, 0, 0);
        normal[axis] = side;
        m_closestHitFraction = enter;
        m_collisionObject = &object;
        m_hitNormalWorld = pose.getBasis() * normal;
        m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, enter);
        collider = c;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ResolveCollider(r.m_collisionObject, child);
        if (!c || (c->isTrigger() && !triggers) || !(mask & (1 << c->gameObject().layer())))
            return m_closestHitFraction;
        if (lighterThan > 0.0f)
            if (const Rigidbody* other = c->attachedRigidbody())
                if (!other->isKinematic() && other->mass() < lighterThan) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    int mask;
    bool triggers;
    const btCollisionObject* skip;
    float lighterThan = 0.0f;  // kg: moving bodies lighter than this are not seen
    Collider* collider = nullptr;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : ClosestConvexResultCallback(from, to), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ResolveCollider(r.m_hitCollisionObject, child);
        if (!c || (c->isTrigger() && !triggers) || !(mask & (1 << c->gameObject().layer())))
            return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    int mask;
    bool triggers;
    Collider* collider = nullptr;
};

btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

void PurgePairs(std::vector<ContactPair>& pairs, const Collider* c) {
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [c](const ContactPair& p) { return p.a == c || p.b == c; }),
                pairs.end());
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<PhysicsWorldImpl>()) {
    auto& w = *impl_;
    w.configuration = std::make_unique<btDefaultCollisionConfiguration>();
    w.dispatcher = std::make_unique<btCollisionDispatcher>(w.configuration.get());
    w.broadphase = std::make_unique<btDbvtBroadphase>();
    w.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    w.world = std::make_unique<btDiscreteDynamicsWorld>(w.dispatcher.get(), w.broadphase.get(), w.solver.get(),
                                                        w.configuration.get());
    w.filter = std::make_unique<LayerFilter>(w);
    w.world->getPairCache()->setOverlapFilterCallback(w.filter.get());
    w.world->setGravity(btVector3(0, -9.81f, 0));
    w.world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world forget it; their Bullet objects are theirs to free.
    auto& w = *impl_;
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
    for (Rigidbody* b : impl_->bodies)
        if (b->useGravity() && b->state().inWorld) b->state().body->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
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
    impl_->flushNeeded = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (impl_->ignoreMatrix[a] & (1u << b)) != 0;
}

// --- registration ---

void PhysicsWorld::AddBody(Rigidbody* body) {
    auto& s = body->state();
    if (s.world == this) return;
    s.world = this;
    s.dirty = true;
    impl_->bodies.push_back(body);
    // Colliders below may have been static or part of a parent body until now.
    for (Collider* c : body->gameObject().GetComponentsInChildren<Collider>())
        if (c->state().world == this) c->state().dirty = true;
    impl_->flushNeeded = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    auto& s = body->state();
    if (s.world != this) return;
    if (s.inWorld) impl_->world->removeRigidBody(s.body.get());
    s.inWorld = false;
    s.pending.clear();  // a body that leaves before its first step takes no push
    for (Collider* c : s.colliders) {
        PurgePairs(impl_->touching, c);
        c->state().inCompound = false;
        c->state().body = nullptr;
        c->state().dirty = true;
    }
    s.colliders.clear();
    // Triggers riding on this body.
    for (Collider* c : impl_->colliders)
        if (c->state().body == body) {
            if (c->state().object) {
                impl_->world->removeCollisionObject(c->state().object.get());
                c->state().object.reset();
            }
            PurgePairs(impl_->touching, c);
            c->state().body = nullptr;
            c->state().dirty = true;
        }
    s.world = nullptr;
    EraseValue(impl_->bodies, body);
    impl_->flushNeeded = true;
}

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
    if (s.inCompound && s.body) {
        EraseValue(s.body->state().colliders, collider);
        MarkBodyDirty(s.body);
    }
    s.inCompound = false;
    s.body = nullptr;
    s.world = nullptr;
    PurgePairs(impl_->touching, collider);
    EraseValue(impl_->colliders, collider);
}

void PhysicsWorld::AddWheel(WheelCollider* wheel) {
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

// --- building the Bullet side ---

namespace {

// The nearest enabled body on this object or above, if it is in this world.
Rigidbody* FindBody(const Collider& c, const PhysicsWorld* world) {
    for (GameObject* g = &c.gameObject(); g; g = g->ParentObject())
        if (Rigidbody* rb = g->GetComponent<Rigidbody>()) return rb->state().world == world ? rb : nullptr;
    return nullptr;
}

}  // namespace

void PhysicsWorld::Flush() {
    auto& w = *impl_;
    if (!w.flushNeeded) return;
    w.flushNeeded = false;
    for (Collider* c : w.colliders) {
        auto& s = c->state();
        if (!s.dirty) continue;
        s.dirty = false;
        Rigidbody* body = c->CanBeDynamic() ? FindBody(*c, this) : nullptr;
        if (s.object) {
            w.world->removeCollisionObject(s.object.get());
            s.object.reset();
        }
        if (s.inCompound && s.body) {
            EraseValue(s.body->state().colliders, c);
            s.body->state().dirty = true;
        }
        s.inCompound = false;
        s.body = body;
        s.info.body = body;
        bool scenery = !body && !c->isTrigger();
        s.shape.reset(scenery ? c->CreateStaticShape(c->transform().lossyScale())
                              : c->CreateShape(c->transform().lossyScale()));
        if (body && !c->isTrigger()) {
            body->state().colliders.push_back(c);
            body->state().dirty = true;
            s.inCompound = true;
            continue;
        }
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shape.get());
        s.object->setUserPointer(&s.info);
        int flags = s.object->getCollisionFlags();
        if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        s.object->setCollisionFlags(flags);
        if (body) s.object->setActivationState(DISABLE_DEACTIVATION);
        Vector3 centre = c->transform().TransformPoint(c->LocalCenter());
        s.object->setWorldTransform(btTransform(ToBt(c->transform().rotation()), ToBt(centre)));
        s.syncedChange = c->transform().changeCount();
        w.world->addCollisionObject(s.object.get(), kGroup, kMask);
    }
    for (Rigidbody* b : w.bodies) {
        auto& s = b->state();
        if (!s.dirty) continue;
        s.dirty = false;
        btRigidBody& rb = *s.body;
        if (s.inWorld) w.world->removeRigidBody(&rb);
        s.inWorld = false;
        const Transform& bt = b->transform();
        Quaternion inv = glm::inverse(bt.rotation());
        // Child poses in the body's frame (unit scale assumed for the body itself).
        std::vector<btTransform> poses;
        poses.reserve(s.colliders.size());
        Vector3 lo(1e30f), hi(-1e30f);
        for (Collider* c : s.colliders) {
            const Transform& ct = c->transform();
            Vector3 centre = ct.TransformPoint(c->LocalCenter());
            Vector3 rel = inv * (centre - bt.position());
            Quaternion relRot = inv * ct.rotation();
            poses.emplace_back(ToBt(relRot), ToBt(rel));
            btVector3 clo, chi;
            c->state().shape->getAabb(poses.back(), clo, chi);
            lo = glm::min(lo, FromBt(clo));
            hi = glm::max(hi, FromBt(chi));
        }
        if (!s.comSet) s.com = s.colliders.empty() ? Vector3(0.0f) : (lo + hi) * 0.5f;
        btVector3 inertia(0, 0, 0);
        if (s.colliders.empty()) {
            s.compound.reset();
            rb.setCollisionShape(s.emptyShape.get());
            s.emptyShape->calculateLocalInertia(b->mass(), inertia);
        } else {
            s.compound = std::make_unique<btCompoundShape>(false, int(s.colliders.size()));
            for (size_t i = 0; i < s.colliders.size(); ++i) {
                btTransform p = poses[i];
                p.setOrigin(p.getOrigin() - ToBt(s.com));
                s.compound->addChildShape(p, s.colliders[i]->state().shape.get());
            }
            rb.setCollisionShape(s.compound.get());
            s.compound->calculateLocalInertia(b->mass(), inertia);
        }
        int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b->isKinematic()) {
            rb.setMassProps(0.0f, btVector3(0, 0, 0));
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            rb.setActivationState(DISABLE_DEACTIVATION);
        } else {
            rb.setMassProps(b->mass(), inertia);
            if (rb.getActivationState() == DISABLE_DEACTIVATION && s.colliders.empty())
                rb.forceActivationState(ACTIVE_TAG);
        }
        rb.setCollisionFlags(flags);
        rb.updateInertiaTensor();
        btTransform pose = PoseOf(bt);
        pose.setOrigin(pose.getOrigin() + ToBt(bt.rotation() * s.com));
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
        w.world->addRigidBody(&rb, kGroup, kMask);
        // addRigidBody sets the world's gravity; a body without it floats.
        rb.setGravity(b->useGravity() ? w.world->getGravity() : btVector3(0, 0, 0));
        rb.activate(true);
        s.inWorld = true;
        s.syncedChange = bt.changeCount();
        if (!s.pending.empty()) b->ApplyPending();
    }
}

// --- the step ---

void PhysicsWorld::FixedStep() {
    Step(Time::fixedDeltaTime());
}

void PhysicsWorld::SyncTransformsToBodies() {
    auto& w = *impl_;
    for (Rigidbody* b : w.bodies) {
        auto& s = b->state();
        if (!s.inWorld) continue;
        const Transform& t = b->transform();
        if (t.changeCount() == s.syncedChange) continue;
        s.syncedChange = t.changeCount();
        btTransform pose = PoseOf(t);
        pose.setOrigin(pose.getOrigin() + ToBt(t.rotation() * s.com));
        s.body->setWorldTransform(pose);
        s.body->setInterpolationWorldTransform(pose);
        s.body->activate();
        w.world->updateSingleAabb(s.body.get());
    }
    for (Collider* c : w.colliders) {
        auto& s = c->state();
        if (!s.object) continue;
        const Transform& t = c->transform();
        if (t.changeCount() == s.syncedChange) continue;
        s.syncedChange = t.changeCount();
        Vector3 centre = t.TransformPoint(c->LocalCenter());
        s.object->setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(centre)));
        w.world->updateSingleAabb(s.object.get());
    }
}

void PhysicsWorld::WriteBackBodies() {
    for (Rigidbody* b : impl_->bodies) {
        auto& s = b->state();
        if (!s.inWorld || b->isKinematic() || !s.body->isActive()) continue;
        const btTransform& pose = s.body->getWorldTransform();
        Quaternion rot = FromBt(pose.getRotation());
        Transform& t = b->transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()) - rot * s.com, rot);
        s.syncedChange = t.changeCount();
    }
}

void PhysicsWorld::Step(float dt) {
    Flush();
    SyncTransformsToBodies();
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
    for (int round = 0; round < kWheelSolverRounds; ++round) {
        float change = 0.0f;
        for (WheelCollider* w : wheels) change += w->Solve();
        if (change < kWheelSettled * float(wheels.size())) break;
    }
    for (WheelCollider* w : wheels) w->Finish(dt);
    for (Rigidbody* b : impl_->bodies) {
        BodyState& s = b->state();
        s.preLinear = s.body->getLinearVelocity();
        s.preAngular = s.body->getAngularVelocity();
        s.preCom = s.body->getCenterOfMassPosition();
    }
    impl_->world->stepSimulation(dt, 0);
    WriteBackBodies();
    DispatchContacts();
}

namespace {

struct PendingEvent {
    Ref<Collider> self;
    Ref<Collider> other;
    bool trigger;
    bool enter;
    Collision collision;  // for collisions: as seen from `self`
};

void Deliver(GameObject& target, Collider& other, bool enter) {
    std::vector<Component*> list;
    for (const auto& owned : target.components()) list.push_back(owned.get());
    for (Component* c : list) {
        if (!c->isActiveAndEnabled()) continue;
        try {
            if (enter)
                c->OnTriggerEnter(other);
            else
                c->OnTriggerExit(other);
        } catch (const std::exception& e) {
            Debug::LogError(Format("{0} threw in {1}: {2}", DescribeComponent(c),
                                   enter ? "OnTriggerEnter" : "OnTriggerExit", e.what()));
        }
    }
}

void DeliverCollision(GameObject& target, const Collision& collision) {
    std::vector<Component*> list;
    for (const auto& owned : target.components()) list.push_back(owned.get());
    for (Component* c : list) {
        if (!c->isActiveAndEnabled()) continue;
        try {
            c->OnCollisionEnter(collision);
        } catch (const std::exception& e) {
            Debug::LogError(Format("{0} threw in OnCollisionEnter: {1}", DescribeComponent(c), e.what()));
        }
    }
}

}  // namespace

void PhysicsWorld::DispatchContacts() {
    auto& w = *impl_;
    std::vector<ContactPair> now;
    std::vector<PendingEvent> events;
    btDispatcher* d = w.world->getDispatcher();
    int count = d->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        int touching = -1;
        for (int k = 0; k < n; ++k)
            if (m->getContactPoint(k).getDistance() < 0.01f) {
                touching = k;
                break;
            }
        if (touching < 0) continue;
        const btManifoldPoint& first = m->getContactPoint(touching);
        Collider* a = ResolveCollider(m->getBody0(), first.m_index0);
        Collider* b = ResolveCollider(m->getBody1(), first.m_index1);
        if (!a || !b || a == b) continue;
        ContactPair pair{std::min(a, b), std::max(a, b)};
        now.push_back(pair);
        if (std::binary_search(w.touching.begin(), w.touching.end(), pair)) continue;
        bool trigger = a->isTrigger() || b->isTrigger();
        if (trigger) {
            events.push_back({a, b, true, true, {}});
            continue;
        }
        // A new collision: one record per side.
        Rigidbody* ra = a->state().body;
        Rigidbody* rb = b->state().body;
        Collision ca;
        ca.thisCollider = a;
        ca.collider = b;
        ca.rigidbody = rb;
        Vector3 impulse(0.0f);
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ca.contacts.push_back(
                {FromBt(p.getPositionWorldOnA()), FromBt(p.m_normalWorldOnB) * -1.0f, p.getDistance()});
            impulse += FromBt(p.m_normalWorldOnB) * p.getAppliedImpulse();
        }
        Vector3 point = ca.contacts.front().point;
        auto before = [&point](Rigidbody* r) {
            if (!r) return Vector3(0.0f);
            const BodyState& s = r->state();
            return FromBt(s.preLinear + s.preAngular.cross(ToBt(point) - s.preCom));
        };
        Vector3 va = before(ra);
        Vector3 vb = before(rb);
        ca.relativeVelocity = vb - va;
        ca.impulse = impulse;
        Collision cb = ca;
        cb.thisCollider = b;
        cb.collider = a;
        cb.rigidbody = ra;
        cb.relativeVelocity = va - vb;
        cb.impulse = -impulse;
        for (ContactPoint& p : cb.contacts) p.normal = -p.normal;
        events.push_back({a, b, false, true, std::move(ca)});
        events.push_back({b, a, false, true, std::move(cb)});
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    for (const ContactPair& old : w.touching)
        if (!std::binary_search(now.begin(), now.end(), old) && (old.a->isTrigger() || old.b->isTrigger()))
            events.push_back({old.a, old.b, true, false, {}});
    w.touching = std::move(now);

    // Callbacks may destroy or deactivate anything; every target is checked as it comes.
    for (PendingEvent& e : events) {
        Collider* self = e.self.Get();
        Collider* other = e.other.Get();
        if (!self || !other) continue;
        if (e.trigger) {
            auto toSide = [&](Collider& side, Collider& seen) {
                if (!side.gameObject().activeInHierarchy()) return;
                Deliver(side.gameObject(), seen, e.enter);
                Rigidbody* body = side.state().body;
                if (body && &body->gameObject() != &side.gameObject()) Deliver(body->gameObject(), seen, e.enter);
            };
            toSide(*self, *other);
            if (e.self.Get() && e.other.Get()) toSide(*other, *self);
            continue;
        }
        if (!self->gameObject().activeInHierarchy()) continue;
        DeliverCollision(self->gameObject(), e.collision);
        Rigidbody* body = self->state().body;
        if (body && e.self.Get() && &body->gameObject() != &self->gameObject())
            DeliverCollision(body->gameObject(), e.collision);
    }
}

// --- queries ---

namespace {
// The nearest hit of a ray or sweep callback, as the game reads it; false when nothing was met.
template <class Callback>
bool TakeHit(const Callback& cb, float reach, RaycastHit& hit) {
    if (!cb.hasHit() || !cb.collider) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = cb.collider;
    return true;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) const {
    const_cast<PhysicsWorld*>(this)->Flush();
    float len = glm::length(direction);
    if (len < 1e-8f || !(maxDistance > 0.0f)) return false;
    Vector3 dir = direction / len;
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCallback cb(from, to, layerMask, SeesTriggers(triggers), nullptr);
    impl_->world->rayTest(from, to, cb);
    return TakeHit(cb, reach, hit);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    const_cast<PhysicsWorld*>(this)->Flush();
    float len = glm::length(direction);
    if (len < 1e-8f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    Vector3 dir = direction / len;
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
    SweepCallback cb(from.getOrigin(), to.getOrigin(), layerMask, SeesTriggers(triggers));
    impl_->world->convexSweepTest(&sphere, from, to, cb);
    return TakeHit(cb, reach, hit);
}

bool PhysicsWorld::WheelRay(const Vector3& origin, const Vector3& direction, float length, const Rigidbody* own,
                            RaycastHit& hit) const {
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * length);
    RayCallback cb(from, to, LayerMask::kEverything, false, own ? own->state().body.get() : nullptr);
    // A wheel does not climb onto a cone or a shed part: a step that high in one physics step
    // would kick the car into a roll. The hull meets such small things instead.
    if (own) cb.lighterThan = own->mass() * kWheelIgnoresLighterThan;
    impl_->world->rayTest(from, to, cb);
    return TakeHit(cb, length, hit);
}

}  // namespace engine
