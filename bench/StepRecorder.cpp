/*
 * Records what a running game puts through Bullet, or, when profiling_ is set, only times it.
 * Queries gather in one flat list; BeforeBulletStep assigns those made since the previous step to
 * a new Step and stores the state of the objects that are not static, and AfterBulletStep adds
 * where the step left them. Objects are captured once, on first sight, and referred to by index
 * from then on. BeginQuery has to precede a query, and the two step calls have to come in pairs,
 * because each second call relies on what the first one left.
 */
#include "bench/StepRecorder.h"

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/Rigidbody.h"

namespace bench {

namespace {

btVector3 Bt(const engine::Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

// Compares bit by bit with no tolerance, so the smallest change to a pose counts as a different
// one.
bool SamePose(const btTransform& a, const btTransform& b) {
    return std::memcmp(&a, &b, sizeof(btTransform)) == 0;
}

}  // namespace

double StepRecorder::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Gives the recording its own shape, so that later changes to the game's box, sphere or compound
// do not reach it. Shapes of other types are returned as they are and do not enter shapes_.
btCollisionShape* StepRecorder::Copy(const btCollisionShape* shape) {
    btCollisionShape* copy = nullptr;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            auto* box = static_cast<const btBoxShape*>(shape);
            // The constructor takes full half extents and subtracts the margin itself: 1.0 with a
            // margin of 0.04 is stored as 0.96. Passing extents without the margin would shrink
            // the copy.
            auto* b = new btBoxShape(box->getHalfExtentsWithMargin());
            b->setMargin(box->getMargin());
            copy = b;
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            copy = new btSphereShape(static_cast<const btSphereShape*>(shape)->getRadius());
            break;
        case EMPTY_SHAPE_PROXYTYPE:
            copy = new btEmptyShape();
            break;
        case COMPOUND_SHAPE_PROXYTYPE: {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            auto* c = new btCompoundShape(compound->getDynamicAabbTree() != nullptr, compound->getNumChildShapes());
            // A Bullet compound does not own its children, so each copied child enters shapes_
            // through its own recursive call, ahead of its parent.
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                c->addChildShape(compound->getChildTransform(i), Copy(compound->getChildShape(i)));
            copy = c;
            break;
        }
        default:
            // Static meshes are never changed once built: the bare world shares them.
            return const_cast<btCollisionShape*>(shape);
    }
    copy->setLocalScaling(shape->getLocalScaling());
    shapes_.emplace_back(copy);
    return copy;
}

// Numbers bodies in the order they are first seen, 0, 1, 2 and so on, so that objects of one body
// share a key; -1 stands for no body.
int StepRecorder::KeyOf(const void* body) {
    if (!body) return -1;
    auto it = bodyKeys_.find(body);
    if (it != bodyKeys_.end()) return it->second;
    const int key = int(bodyKeys_.size());
    bodyKeys_.emplace(body, key);
    return key;
}

int StepRecorder::Capture(btCollisionObject* o) {
    Object r;
    r.uid = o->getBroadphaseHandle() ? o->getBroadphaseHandle()->m_uniqueId : -1;
    r.pose = o->getWorldTransform();
    r.flags = o->getCollisionFlags();
    r.activation = o->getActivationState();
    r.friction = o->getFriction();
    r.restitution = o->getRestitution();
    r.rollingFriction = o->getRollingFriction();
    r.spinningFriction = o->getSpinningFriction();
    r.contactThreshold = o->getContactProcessingThreshold();
    r.ccdThreshold = o->getCcdMotionThreshold();
    r.ccdRadius = o->getCcdSweptSphereRadius();
    if (auto* body = btRigidBody::upcast(o)) {
        r.rigid = true;
        // Bullet keeps the inverse mass, where 0 means immovable. An inverse of 0.25 gives 4, and
        // 0 stays 0 instead of being divided by.
        r.mass = body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 0.0f;
        r.inertia = body->getLocalInertia();
        r.linear = body->getLinearVelocity();
        r.angular = body->getAngularVelocity();
        r.gravity = body->getGravity();
        r.linearFactor = body->getLinearFactor();
        r.angularFactor = body->getAngularFactor();
        r.linearDamping = body->getLinearDamping();
        r.angularDamping = body->getAngularDamping();
        r.linearSleep = body->getLinearSleepingThreshold();
        r.angularSleep = body->getAngularSleepingThreshold();
    }
    if (auto* info = static_cast<const engine::ObjectInfo*>(o->getUserPointer())) {
        r.layer = engine::LayerOf(*info);
        r.bodyKey = KeyOf(info->body);
    }
    r.shape = Copy(o->getCollisionShape());
    objects_.push_back(r);
    // These two lists run parallel to objects_ and must grow with it, as one index serves all
    // three.
    lastPose_.emplace_back();
    hasLast_.push_back(0);
    const int index = int(objects_.size()) - 1;
    // The bench's own mark on the game's object (Bullet and the game leave the third index alone).
    o->setUserIndex3(index + 1);
    return index;
}

int StepRecorder::IndexOf(btCollisionObject* o) {
    // The mark is the index plus one, so an unset mark of 0 or -1 turns negative here and leads to
    // a capture. The broadphase id must match as well: an object taken out of the world and added
    // again gets a new id, and with it a new entry.
    const int index = o->getUserIndex3() - 1;
    const int uid = o->getBroadphaseHandle() ? o->getBroadphaseHandle()->m_uniqueId : -1;
    if (index >= 0 && size_t(index) < objects_.size() && objects_[size_t(index)].uid == uid) return index;
    return Capture(o);
}

void StepRecorder::BeginQuery() {
    if (profiling_) queryStart_ = Now();
}

// A query ended: timed when profiling, else noted with what it found.
bool StepRecorder::Note(Query& q, const engine::Vector3& from, const engine::Vector3& to, int layerMask, bool triggers,
                        const engine::RaycastHit* hit) {
    if (profiling_) {
        querySeconds_ += Now() - queryStart_;
        ++queryCount_;
        // False tells Ray and Sweep to store nothing, so profiling leaves the recording untouched.
        return false;
    }
    q.from = Bt(from);
    q.to = Bt(to);
    q.mask = layerMask;
    q.triggers = triggers;
    q.hit = hit != nullptr;
    q.distance = hit ? hit->distance : 0.0f;
    hits_ += q.hit ? 1 : 0;
    return true;
}

void StepRecorder::Ray(const engine::Vector3& from, const engine::Vector3& to, int layerMask, bool triggers,
                       const engine::Rigidbody* skip, float lighterThan, const engine::RaycastHit* hit) {
    Query q;
    if (!Note(q, from, to, layerMask, triggers, hit)) return;
    // This can capture the skipped body before any step has seen it.
    if (skip && skip->inWorld()) q.skip = IndexOf(skip->bulletBody());
    q.lighterThan = lighterThan;
    queries_.push_back(q);
}

void StepRecorder::Sweep(const engine::Vector3& from, const engine::Vector3& to, float radius, int layerMask,
                         bool triggers, const engine::RaycastHit* hit) {
    Query q;
    if (!Note(q, from, to, layerMask, triggers, hit)) return;
    q.radius = radius;
    queries_.push_back(q);
}

void StepRecorder::BeforeBulletStep(engine::PhysicsWorld& world, float dt) {
    if (profiling_) {
        stepStart_ = Now();
        return;
    }
    const btCollisionObjectArray& all = world.impl().world->getCollisionObjectArray();
    Step step;
    step.dt = dt;
    // With 7 queries stored at the previous step and 10 now, this step gets firstQuery 7 and
    // queryCount 3, and the next one starts at 10.
    step.firstQuery = stepQueries_;
    step.queryCount = queries_.size() - stepQueries_;
    stepQueries_ = queries_.size();
    step.firstState = states_.size();
    members_.resize(size_t(all.size()));
    moving_.clear();
    bool same = lastMembers_.size() == members_.size();
    for (int i = 0; i < all.size(); ++i) {
        btCollisionObject* o = all[i];
        // Comes before the pose lookups below, because a first capture is what adds the object's
        // slots to those lists.
        const int index = IndexOf(o);
        members_[size_t(i)] = index;
        // Compared position by position, so a mere change of order also counts as a change of
        // members.
        same = same && lastMembers_[size_t(i)] == index;
        // Static objects stay in the member list but get no state.
        if (o->isStaticObject()) continue;
        State s;
        s.object = index;
        s.pose = o->getWorldTransform();
        // True when the object has not been through a recorded step yet, or when something moved
        // it since the last one ended.
        s.teleported = !hasLast_[size_t(index)] || !SamePose(lastPose_[size_t(index)], s.pose);
        s.active = o->isActive();
        if (auto* body = btRigidBody::upcast(o)) {
            s.linear = body->getLinearVelocity();
            s.angular = body->getAngularVelocity();
            s.force = body->getTotalForce();
            s.torque = body->getTotalTorque();
        } else {
            s.linear = s.angular = s.force = s.torque = btVector3(0, 0, 0);
        }
        states_.push_back(s);
        // Kept in the same order as the states just added; AfterBulletStep reads these pointers,
        // so the objects must outlive the step.
        moving_.push_back(o);
    }
    step.stateCount = states_.size() - step.firstState;
    // The list is stored only on the first step and when it changes; a step without one has the
    // members of the latest step that does.
    if (!same || steps_.empty()) {
        step.membersChanged = true;
        step.members = members_;
        lastMembers_ = members_;
    }
    steps_.push_back(std::move(step));
}

void StepRecorder::AfterBulletStep(engine::PhysicsWorld&) {
    if (profiling_) {
        bulletSeconds_ += Now() - stepStart_;
        return;
    }
    const Step& step = steps_.back();
    for (size_t i = 0; i < moving_.size(); ++i) {
        // Entry i of moving_ belongs to the i-th state of this step.
        State& s = states_[step.firstState + i];
        const btTransform& pose = moving_[i]->getWorldTransform();
        s.after = pose.getOrigin();
        // Adds up path length, not net displacement: 3 units out and 3 back make 6.
        objects_[size_t(s.object)].moved += (pose.getOrigin() - s.pose.getOrigin()).length();
        lastPose_[size_t(s.object)] = pose;
        hasLast_[size_t(s.object)] = 1;
    }
}

}  // namespace bench
