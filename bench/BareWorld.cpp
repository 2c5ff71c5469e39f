/*
 * Replays recorded physics steps on a Bullet world of its own and measures the outcome against the
 * recording. The constructor builds the objects without adding them; Step then updates who is in
 * the world, runs the recorded queries, writes the recorded state into the moving objects and
 * steps Bullet. A step starts from the poses the previous one left, so the order matters.
 */
#include "bench/BareWorld.h"

#include <algorithm>
#include <chrono>

#include "engine/physics/PhysicsQuery.h"

namespace bench {

namespace {

using Object = StepRecorder::Object;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Pairs worth testing, as the game's filter judges them.
struct BareWorld::Filter : btOverlapFilterCallback {
    // Copies 32 rows, so the caller's matrix must have that many but need not outlive the
    // constructor.
    explicit Filter(const unsigned int* ignore) {
        for (int i = 0; i < 32; ++i) rows[i] = ignore[i];
    }
    // User index 2 holds the body key, negative for scenery, and the user index holds the layer, 0
    // to 31. With layers 3 and 5 the pair is dropped when bit 5 of row 3 is set. Only the first
    // object's row is read, so the matrix must be symmetric for pair order not to matter.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const int ka = a->getUserIndex2(), kb = b->getUserIndex2();
        if (ka < 0 && kb < 0) return false;
        if (ka >= 0 && ka == kb) return false;
        return (rows[a->getUserIndex()] & (1u << b->getUserIndex())) == 0;
    }
    unsigned int rows[32];
};

// Keeps a reference to the recording and uses its shape pointers, so both must outlive this world.
BareWorld::BareWorld(const StepRecorder& recording, const unsigned int* ignoreMatrix)
    : recording_(recording),
      dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
      filter_(std::make_unique<Filter>(ignoreMatrix)) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    world_.getPairCache()->setOverlapFilterCallback(filter_.get());
    const auto& objects = recording.objects();
    objects_.resize(objects.size());
    inWorld_.assign(objects.size(), -1);
    joined_.assign(objects.size(), 0);
    stamp_.assign(objects.size(), 0);
    for (size_t i = 0; i < objects.size(); ++i) {
        const Object& r = objects[i];
        std::unique_ptr<btCollisionObject> o;
        if (r.rigid) {
            btRigidBody::btRigidBodyConstructionInfo info(r.mass, nullptr, r.shape, r.inertia);
            info.m_startWorldTransform = r.pose;
            auto body = std::make_unique<btRigidBody>(info);
            body->setDamping(r.linearDamping, r.angularDamping);
            body->setSleepingThresholds(r.linearSleep, r.angularSleep);
            body->setLinearFactor(r.linearFactor);
            body->setAngularFactor(r.angularFactor);
            o = std::move(body);
        } else {
            o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(r.shape);
        }
        o->setWorldTransform(r.pose);
        o->setCollisionFlags(r.flags);
        o->setFriction(r.friction);
        o->setRestitution(r.restitution);
        o->setRollingFriction(r.rollingFriction);
        o->setSpinningFriction(r.spinningFriction);
        o->setContactProcessingThreshold(r.contactThreshold);
        o->setCcdMotionThreshold(r.ccdThreshold);
        o->setCcdSweptSphereRadius(r.ccdRadius);
        o->setUserIndex(r.layer);
        o->setUserIndex2(r.bodyKey);
        objects_[i] = std::move(o);
    }
}

// objects_ is declared after world_ and so destroyed first; whatever is still in the world has to
// leave here, or the world's destructor would reach freed objects.
BareWorld::~BareWorld() {
    for (size_t i = 0; i < objects_.size(); ++i)
        if (inWorld_[i] >= 0) Leave(int(i));
}

void BareWorld::Join(int index) {
    const Object& r = recording_.objects()[size_t(index)];
    btCollisionObject* o = objects_[size_t(index)].get();
    if (auto* body = btRigidBody::upcast(o)) {
        // The recorded start velocities apply on the first join only; a body that comes back keeps
        // what it had when it left.
        if (!joined_[size_t(index)]) {
            body->setLinearVelocity(r.linear);
            body->setAngularVelocity(r.angular);
        }
        world_.addRigidBody(body);
        // addRigidBody gives a non-static body the world's gravity, so the recorded value has to
        // be set after it.
        body->setGravity(r.gravity);
    } else {
        world_.addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    // forceActivationState also replaces DISABLE_DEACTIVATION and DISABLE_SIMULATION, which
    // setActivationState would leave in place.
    if (r.flags & btCollisionObject::CF_STATIC_OBJECT)
        o->setActivationState(ISLAND_SLEEPING);
    else
        o->forceActivationState(r.activation);
    joined_[size_t(index)] = 1;
    inWorld_[size_t(index)] = 1;
}

void BareWorld::Leave(int index) {
    btCollisionObject* o = objects_[size_t(index)].get();
    if (auto* body = btRigidBody::upcast(o))
        world_.removeRigidBody(body);
    else
        world_.removeCollisionObject(o);
    inWorld_[size_t(index)] = -1;
}

void BareWorld::Step(int index) {
    const StepRecorder::Step& step = recording_.steps()[size_t(index)];
    if (step.membersChanged) {
        // A fresh stamp marks this step's members, so finding who left needs no search. With 1, 2,
        // 3 in the world and members 2, 3, 4, object 1 leaves and 4 joins.
        ++stampNow_;
        for (int m : step.members) stamp_[size_t(m)] = stampNow_;
        for (int m : current_)
            if (stamp_[size_t(m)] != stampNow_ && inWorld_[size_t(m)] >= 0) Leave(m);
        for (int m : step.members)
            if (inWorld_[size_t(m)] < 0) Join(m);
        current_ = step.members;
    }
    // The step's queries, against the world as the last step left it.
    const double queriesBegan = profiling_ ? Now() : 0.0;
    for (size_t q = step.firstQuery; q < step.firstQuery + step.queryCount; ++q) {
        const StepRecorder::Query& query = recording_.queries()[q];
        float fraction = 1.0f;
        // A radius above zero means a sphere cast, otherwise a ray, which can also skip one object
        // (negative for none).
        if (query.radius > 0.0f) {
            hits_ += engine::PhysicsQuery::SphereCastRecorded(grid_, world_, query.from, query.to, query.radius,
                                                              query.mask, query.triggers, fraction)
                         ? 1
                         : 0;
        } else {
            const btCollisionObject* skip = query.skip >= 0 ? objects_[size_t(query.skip)].get() : nullptr;
            hits_ += engine::PhysicsQuery::RaycastRecorded(grid_, world_, query.from, query.to, query.mask,
                                                           query.triggers, skip, query.lighterThan, fraction)
                         ? 1
                         : 0;
        }
    }
    if (profiling_) querySeconds_ += Now() - queriesBegan;
    // What the game gave each moving object before Bullet stepped.
    const auto& states = recording_.states();
    before_.resize(step.stateCount);
    for (size_t k = step.firstState; k < step.firstState + step.stateCount; ++k) {
        const StepRecorder::State& s = states[k];
        btCollisionObject* o = objects_[size_t(s.object)].get();
        if (s.teleported) {
            o->setWorldTransform(s.pose);
            o->setInterpolationWorldTransform(s.pose);
        }
        // Taken after any teleport, so the jump itself does not count as distance moved.
        before_[k - step.firstState] = o->getWorldTransform().getOrigin();
        // Setting a velocity or force does not wake a sleeping body, and Bullet would not move it.
        if (s.active && !o->isActive()) o->activate();
        if (auto* body = btRigidBody::upcast(o)) {
            body->setLinearVelocity(s.linear);
            body->setAngularVelocity(s.angular);
            body->applyCentralForce(s.force);
            body->applyTorque(s.torque);
        }
    }
    const double stepBegan = profiling_ ? Now() : 0.0;
    // Zero substeps makes Bullet advance once by exactly dt, with no leftover time carried over.
    world_.stepSimulation(step.dt, 0);
    if (profiling_) bulletSeconds_ += Now() - stepBegan;
    for (size_t k = step.firstState; k < step.firstState + step.stateCount; ++k) {
        const StepRecorder::State& s = states[k];
        btCollisionObject* o = objects_[size_t(s.object)].get();
        const btVector3& at = o->getWorldTransform().getOrigin();
        // A body going from x 2.0 to 2.2 that the recording has at 2.25 adds 0.2 to moved_ and
        // offers 0.05 to drift_, which keeps the largest value of the run.
        moved_ += (at - before_[k - step.firstState]).length();
        drift_ = std::max(drift_, double((at - s.after).length()));
    }
}

}  // namespace bench
