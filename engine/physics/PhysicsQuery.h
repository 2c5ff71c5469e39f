#pragma once
// Engine-internal: the physics world's ray and sphere queries. They look at the world through
// the query grid (static scenery by cell, the few moving things in a list) instead of Bullet's
// broadphase tree, and meet the same objects Bullet's walk meets. Boxes (the ground, the
// buildings, the cars' hulls seen as scenery) are met exactly by a slab test, because Bullet's
// convex cast loses centimetres against large boxes and the wheels stand on these hits; every
// other shape goes through Bullet's own single-object ray test, and sweeps through Bullet's
// single-object convex sweep. Objects on no layer of the query's mask are skipped before any
// exact test.
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btVector3;

namespace engine {

class DynamicsWorld;
class QueryGrid;
struct PhysicsWorldImpl;
class Rigidbody;

class PhysicsQuery {
public:
    struct Ray {
        Vector3 from{0.0f};
        Vector3 to{0.0f};
        int layerMask = ~0;
        bool triggers = false;
        const Rigidbody* skip = nullptr;  // a body the ray does not see (a wheel's own car)
        float lighterThan = 0.0f;         // kg: moving bodies lighter than this are not seen
    };
    // The nearest hit along from..to; `hit.distance` is measured against `reach`.
    static bool Raycast(const PhysicsWorldImpl& world, const Ray& ray, float reach, RaycastHit& hit);
    static bool SphereCast(const PhysicsWorldImpl& world, const Vector3& from, const Vector3& to, float radius,
                           int layerMask, bool triggers, float reach, RaycastHit& hit);

    // The same queries over a replay of recorded steps (the benchmark's bare side) through its own
    // grid (built with recorded layers): the walk and the exact tests the game's queries use, each
    // object's layer read from its user index, a trigger by its no-contact flag, a light body by
    // its mass. True on a hit, `fraction` its place along from..to.
    static bool RaycastRecorded(QueryGrid& grid, const DynamicsWorld& world, const btVector3& from,
                                const btVector3& to, int layerMask, bool triggers, const btCollisionObject* skip,
                                float lighterThan, float& fraction);
    static bool SphereCastRecorded(QueryGrid& grid, const DynamicsWorld& world, const btVector3& from,
                                   const btVector3& to, float radius, int layerMask, bool triggers, float& fraction);

    // The same queries answered by walking Bullet's broadphase over every object, as Bullet's
    // own ray test and sweep do: the reference the tests hold the fast queries to.
    static bool RaycastThroughBroadphase(const PhysicsWorldImpl& world, const Ray& ray, float reach, RaycastHit& hit);
    static bool SphereCastThroughBroadphase(const PhysicsWorldImpl& world, const Vector3& from, const Vector3& to,
                                            float radius, int layerMask, bool triggers, float reach, RaycastHit& hit);
};

}  // namespace engine
