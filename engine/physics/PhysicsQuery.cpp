#include "engine/physics/PhysicsQuery.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RayBox.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

bool Seen(const Collider* c, int mask, bool triggers) {
    return c && !(c->isTrigger() && !triggers) && (mask & (1 << c->gameObject().layer()));
}

// An object of a replay of recorded steps: its layer in its user index, a trigger by its flag.
bool SeenRecorded(const btCollisionObject* o, int mask, bool triggers, float lighterThan) {
    if (!triggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    const int layer = o->getUserIndex();
    if (layer < 0 || layer >= 32 || !(mask & (1 << layer))) return false;
    if (lighterThan > 0.0f)
        if (const btRigidBody* body = btRigidBody::upcast(o))
            if (!body->isStaticOrKinematicObject() && body->getInvMass() > 0.0f &&
                1.0f / body->getInvMass() < lighterThan)
                return false;
    return true;
}

// The nearest hit so far, in the form Bullet's closest-hit callback keeps it, so that shapes other
// than boxes can go through Bullet's ray test into the same record.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, const PhysicsQuery::Ray& ray)
        : ClosestRayResultCallback(from, to), ray(ray) {
        // The default sub-simplex cast loses centimetres against large shapes too.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        if (recorded) {
            if (!SeenRecorded(r.m_collisionObject, ray.layerMask, ray.triggers, ray.lighterThan))
                return m_closestHitFraction;
            met = true;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ResolveCollider(r.m_collisionObject, child);
        if (!Seen(c, ray.layerMask, ray.triggers)) return m_closestHitFraction;
        if (ray.lighterThan > 0.0f)
            if (const Rigidbody* other = c->attachedRigidbody())
                if (!other->isKinematic() && other->mass() < ray.lighterThan) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    void HitBox(const btCollisionObject& object, const btBoxShape& box) {
        Collider* c = nullptr;
        if (recorded) {
            if (!SeenRecorded(&object, ray.layerMask, ray.triggers, ray.lighterThan)) return;
        } else {
            c = ResolveCollider(&object, -1);
            if (!Seen(c, ray.layerMask, ray.triggers)) return;
        }
        btScalar enter;
        btVector3 normal;
        if (!RayBox::Enter(object.getWorldTransform(), box.getHalfExtentsWithMargin(), m_rayFromWorld, m_rayToWorld,
                           enter, normal) ||
            enter > m_closestHitFraction)
            return;
        // An equally near hit goes to the object Bullet's broadphase walk meets first.
        if (enter == m_closestHitFraction && !(m_collisionObject && QueryGrid::MetBefore(object, *m_collisionObject)))
            return;
        m_closestHitFraction = enter;
        m_collisionObject = &object;
        m_hitNormalWorld = normal;
        m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, enter);
        collider = c;
        met = true;
    }
    const PhysicsQuery::Ray& ray;
    Collider* collider = nullptr;
    bool recorded = false;  // a replay's objects, not the game's colliders
    bool met = false;       // the nearest hit so far is one the query sees
};

// Bullet's ray test of one part of a body, handing on the part's index as Bullet's own compound
// ray test does.
struct PartRay : btCollisionWorld::RayResultCallback {
    PartRay(int part, btCollisionWorld::RayResultCallback& user) : user(user), part(part) {
        m_closestHitFraction = user.m_closestHitFraction;
        m_flags = user.m_flags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return user.needsCollision(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = part;
        if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
        const btScalar result = user.addSingleResult(r, normalInWorld);
        m_closestHitFraction = user.m_closestHitFraction;
        return result;
    }
    btCollisionWorld::RayResultCallback& user;
    int part;
};

// Bullet's convex ray cast meets a box only where the ray comes within a millimetre of it: a part
// the ray passes this far from is not worth the cast.
constexpr btScalar kCastReach = 0.01f;

// One object the ray may meet: a box by the exact box test, a body part by part, any other shape
// by Bullet's single-object test.
class RayOffer {
public:
    RayOffer(ClosestRay& result, const btCollisionObject* skip, bool screen)
        : result_(result), skip_(skip), screen_(screen) {
        from_.setIdentity();
        from_.setOrigin(result.m_rayFromWorld);
        to_.setIdentity();
        to_.setOrigin(result.m_rayToWorld);
    }
    bool operator()(const btCollisionObject& object) {
        if (&object == skip_) return true;
        const btCollisionShape* shape = object.getCollisionShape();
        if (shape && shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
            result_.HitBox(object, *static_cast<const btBoxShape*>(shape));
        else if (screen_ && shape && shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE)
            Parts(object, *static_cast<const btCompoundShape*>(shape));
        else
            btCollisionWorld::rayTestSingle(from_, to_, const_cast<btCollisionObject*>(&object), shape,
                                            object.getWorldTransform(), result_);
        return true;
    }

    // Bullet's compound ray test (part by part, in order, each through Bullet's single-shape
    // test), passing over box parts the ray does not come near.
    void Parts(const btCollisionObject& object, const btCompoundShape& compound) {
        for (int i = 0, n = compound.getNumChildShapes(); i < n; ++i) {
            const btCollisionShape* part = compound.getChildShape(i);
            const btTransform pose = object.getWorldTransform() * compound.getChildTransform(i);
            if (part->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                const btVector3 reach = static_cast<const btBoxShape*>(part)->getHalfExtentsWithMargin() +
                                        btVector3(kCastReach, kCastReach, kCastReach);
                if (!RayBox::Touches(pose, reach, result_.m_rayFromWorld, result_.m_rayToWorld)) continue;
            }
            btCollisionObjectWrapper wrapper(nullptr, part, &object, pose, -1, i);
            PartRay partRay(i, result_);
            btCollisionWorld::rayTestSingleInternal(from_, to_, &wrapper, partRay);
        }
    }

private:
    ClosestRay& result_;
    const btCollisionObject* skip_;
    bool screen_;  // pass over body parts the ray does not come near (else Bullet's own test)
    btTransform from_, to_;
};

// Bullet's broadphase walk along the ray, each object it reaches offered to the ray.
class RayWalk : public btBroadphaseRayCallback {
public:
    RayWalk(const QueryGrid::Segment& s, RayOffer& offer) : offer_(offer) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = s.inverse[i];
            m_signs[i] = s.signs[i];
        }
        m_lambda_max = s.length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        return offer_(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

private:
    RayOffer& offer_;
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : ClosestConvexResultCallback(from, to), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        if (recorded) {
            if (!SeenRecorded(r.m_hitCollisionObject, mask, triggers, 0.0f)) return m_closestHitFraction;
            met = true;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
        }
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ResolveCollider(r.m_hitCollisionObject, child);
        if (!Seen(c, mask, triggers)) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    int mask;
    bool triggers;
    Collider* collider = nullptr;
    bool recorded = false;
    bool met = false;
};

// The nearest hit of a ray or sweep, as the game reads it; false when nothing was met.
template <class Callback>
bool TakeHit(const Callback& cb, float reach, RaycastHit& hit) {
    if (!cb.hasHit() || !cb.collider) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = cb.collider;
    return true;
}

QueryGrid::Segment RaySegment(const btVector3& from, const btVector3& to, const PhysicsQuery::Ray& ray) {
    QueryGrid::Segment s;
    s.from = from;
    s.to = to;
    s.layerMask = ray.layerMask;
    s.triggers = ray.triggers;
    s.skip = ray.skip ? ray.skip->state().body.get() : nullptr;
    QueryGrid::Aim(s);
    return s;
}

// A sphere's sweep as Bullet's convex sweep sets it up: from, to, and the sphere's own box.
struct Sweep {
    Sweep(const Vector3& from, const Vector3& to, float radius, int layerMask, bool triggers)
        : sphere(radius), start(btQuaternion::getIdentity(), ToBt(from)), end(btQuaternion::getIdentity(), ToBt(to)) {
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(start, end, 1.0f, linear, angular);
        btTransform r;
        r.setIdentity();
        r.setRotation(start.getRotation());
        sphere.calculateTemporalAabb(r, btVector3(0, 0, 0), angular, 1.0f, segment.shapeMin, segment.shapeMax);
        segment.from = start.getOrigin();
        segment.to = end.getOrigin();
        segment.layerMask = layerMask;
        segment.triggers = triggers;
        QueryGrid::Aim(segment);
    }
    btSphereShape sphere;
    btTransform start, end;
    QueryGrid::Segment segment;
};

const btCollisionObject* SkipOf(const PhysicsQuery::Ray& ray) {
    return ray.skip ? ray.skip->state().body.get() : nullptr;
}

// A ray through the grid: each object it may meet offered in the walk's order.
void CastRay(QueryGrid& grid, const DynamicsWorld& world, ClosestRay& result, const QueryGrid::Segment& s,
             const btCollisionObject* skip) {
    RayOffer offer(result, skip, true);
    grid.Refresh(world);
    grid.Walk(s, offer, [&result] { return result.m_closestHitFraction; });
}

// A sphere's sweep through the grid: the objects it reaches, met in the order Bullet's walk meets
// them (a sweep that starts inside two things reports the one Bullet met first).
void CastSphere(QueryGrid& grid, const DynamicsWorld& world, ClosestSweep& cb, Sweep& sweep) {
    std::vector<const btCollisionObject*>& found = grid.Scratch();
    found.clear();
    grid.Refresh(world);
    grid.Walk(
        sweep.segment,
        [&found](const btCollisionObject& object) {
            found.push_back(&object);
            return true;
        },
        [] { return btScalar(1.0); });
    std::sort(found.begin(), found.end(),
              [](const btCollisionObject* a, const btCollisionObject* b) { return QueryGrid::MetBefore(*a, *b); });
    for (const btCollisionObject* object : found) {
        if (cb.m_closestHitFraction == btScalar(0.0)) break;
        btCollisionWorld::objectQuerySingle(&sweep.sphere, sweep.start, sweep.end,
                                            const_cast<btCollisionObject*>(object), object->getCollisionShape(),
                                            object->getWorldTransform(), cb, 0.0f);
    }
}

}  // namespace

bool PhysicsQuery::Raycast(const PhysicsWorldImpl& world, const Ray& ray, float reach, RaycastHit& hit) {
    const btVector3 from = ToBt(ray.from), to = ToBt(ray.to);
    ClosestRay result(from, to, ray);
    CastRay(world.queries, *world.world, result, RaySegment(from, to, ray), SkipOf(ray));
    return TakeHit(result, reach, hit);
}

bool PhysicsQuery::SphereCast(const PhysicsWorldImpl& world, const Vector3& from, const Vector3& to, float radius,
                              int layerMask, bool triggers, float reach, RaycastHit& hit) {
    Sweep sweep(from, to, radius, layerMask, triggers);
    ClosestSweep cb(sweep.start.getOrigin(), sweep.end.getOrigin(), layerMask, triggers);
    CastSphere(world.queries, *world.world, cb, sweep);
    return TakeHit(cb, reach, hit);
}

bool PhysicsQuery::RaycastRecorded(QueryGrid& grid, const DynamicsWorld& world, const btVector3& from,
                                   const btVector3& to, int layerMask, bool triggers, const btCollisionObject* skip,
                                   float lighterThan, float& fraction) {
    Ray ray;
    ray.layerMask = layerMask;
    ray.triggers = triggers;
    ray.lighterThan = lighterThan;
    ClosestRay result(from, to, ray);
    result.recorded = true;
    QueryGrid::Segment s;
    s.from = from;
    s.to = to;
    s.layerMask = layerMask;
    s.triggers = triggers;
    s.skip = skip;
    QueryGrid::Aim(s);
    CastRay(grid, world, result, s, skip);
    fraction = result.m_closestHitFraction;
    return result.hasHit() && result.met;
}

bool PhysicsQuery::SphereCastRecorded(QueryGrid& grid, const DynamicsWorld& world, const btVector3& from,
                                      const btVector3& to, float radius, int layerMask, bool triggers,
                                      float& fraction) {
    Sweep sweep(FromBt(from), FromBt(to), radius, layerMask, triggers);
    ClosestSweep cb(sweep.start.getOrigin(), sweep.end.getOrigin(), layerMask, triggers);
    cb.recorded = true;
    CastSphere(grid, world, cb, sweep);
    fraction = cb.m_closestHitFraction;
    return cb.hasHit() && cb.met;
}

bool PhysicsQuery::RaycastThroughBroadphase(const PhysicsWorldImpl& world, const Ray& ray, float reach,
                                            RaycastHit& hit) {
    const btVector3 from = ToBt(ray.from), to = ToBt(ray.to);
    ClosestRay result(from, to, ray);
    RayOffer offer(result, SkipOf(ray), false);
    RayWalk walk(RaySegment(from, to, ray), offer);
    world.world->getBroadphase()->rayTest(from, to, walk, btVector3(0, 0, 0), btVector3(0, 0, 0));
    return TakeHit(result, reach, hit);
}

bool PhysicsQuery::SphereCastThroughBroadphase(const PhysicsWorldImpl& world, const Vector3& from, const Vector3& to,
                                               float radius, int layerMask, bool triggers, float reach,
                                               RaycastHit& hit) {
    btSphereShape sphere(radius);
    btTransform start(btQuaternion::getIdentity(), ToBt(from));
    btTransform end(btQuaternion::getIdentity(), ToBt(to));
    ClosestSweep cb(start.getOrigin(), end.getOrigin(), layerMask, triggers);
    world.world->convexSweepTest(&sphere, start, end, cb);
    return TakeHit(cb, reach, hit);
}

}  // namespace engine
