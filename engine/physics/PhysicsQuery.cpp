#include "engine/physics/PhysicsQuery.h"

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
            enter >= m_closestHitFraction)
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

// One pass over the broadphase along the ray, as Bullet's own ray test makes it, with each
// object the ray's box reaches handed to the exact box test or to Bullet's single-object test.
class RayWalk : public btBroadphaseRayCallback {
public:
    RayWalk(ClosestRay& result, const btCollisionObject* skip) : result_(result), skip_(skip) {
        const btVector3& from = result.m_rayFromWorld;
        const btVector3& to = result.m_rayToWorld;
        from_.setIdentity();
        from_.setOrigin(from);
        to_.setIdentity();
        to_.setOrigin(to);
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (result_.m_closestHitFraction == btScalar(0.0)) return false;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == skip_) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape && shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
            result_.HitBox(*object, *static_cast<const btBoxShape*>(shape));
        else
            btCollisionWorld::rayTestSingle(from_, to_, const_cast<btCollisionObject*>(object), shape,
                                            object->getWorldTransform(), result_);
        return true;
    }

private:
    ClosestRay& result_;
    const btCollisionObject* skip_;
    btTransform from_, to_;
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

}  // namespace

bool PhysicsQuery::Raycast(const PhysicsWorldImpl& world, const Ray& ray, float reach, RaycastHit& hit) {
    const btVector3 from = ToBt(ray.from), to = ToBt(ray.to);
    ClosestRay result(from, to, ray);
    RayWalk walk(result, ray.skip ? ray.skip->state().body.get() : nullptr);
    world.world->getBroadphase()->rayTest(from, to, walk, btVector3(0, 0, 0), btVector3(0, 0, 0));
    return TakeHit(result, reach, hit);
}

bool PhysicsQuery::SphereCast(const PhysicsWorldImpl& world, const Vector3& from, const Vector3& to, float radius,
                              int layerMask, bool triggers, float reach, RaycastHit& hit) {
    btSphereShape sphere(radius);
    btTransform start(btQuaternion::getIdentity(), ToBt(from));
    btTransform end(btQuaternion::getIdentity(), ToBt(to));
    ClosestSweep cb(start.getOrigin(), end.getOrigin(), layerMask, triggers);
    world.world->convexSweepTest(&sphere, start, end, cb);
    return TakeHit(cb, reach, hit);
}

}  // namespace engine
