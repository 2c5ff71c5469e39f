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

// The nearest hit so far, in the form Bullet's closest-hit callback keeps it, so that shapes other
// than boxes can go through Bullet's ray test into the same record.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, const PhysicsQuery::Ray& ray)
        : ClosestRayResultCallback(from, to), ray(ray) {
        // The default sub-simplex cast loses centimetres against large shapes too.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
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
        Collider* c = ResolveCollider(&object, -1);
        if (!Seen(c, ray.layerMask, ray.triggers)) return;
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
    }
    const PhysicsQuery::Ray& ray;
    Collider* collider = nullptr;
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
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ResolveCollider(r.m_hitCollisionObject, child);
        if (!Seen(c, mask, triggers)) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    int mask;
    bool triggers;
    Collider* collider = nullptr;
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

}  // namespace

bool PhysicsQuery::Raycast(const PhysicsWorldImpl& world, const Ray& ray, float reach, RaycastHit& hit) {
    const btVector3 from = ToBt(ray.from), to = ToBt(ray.to);
    ClosestRay result(from, to, ray);
    RayOffer offer(result, SkipOf(ray), true);
    world.queries.Refresh(*world.world);
    world.queries.Walk(RaySegment(from, to, ray), offer, [&result] { return result.m_closestHitFraction; });
    return TakeHit(result, reach, hit);
}

bool PhysicsQuery::SphereCast(const PhysicsWorldImpl& world, const Vector3& from, const Vector3& to, float radius,
                              int layerMask, bool triggers, float reach, RaycastHit& hit) {
    Sweep sweep(from, to, radius, layerMask, triggers);
    ClosestSweep cb(sweep.start.getOrigin(), sweep.end.getOrigin(), layerMask, triggers);
    // The objects the sweep reaches, met in the order Bullet's walk meets them: a sweep that
    // starts inside two things reports the one Bullet met first.
    std::vector<const btCollisionObject*>& found = world.queries.Scratch();
    found.clear();
    world.queries.Refresh(*world.world);
    world.queries.Walk(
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
    return TakeHit(cb, reach, hit);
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
