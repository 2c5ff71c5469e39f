#pragma once
// Engine-internal: the Bullet side of the physics components. Only engine/physics .cpp files
// include this; nothing outside the engine ever sees Bullet.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/QueryGrid.h"
#include "engine/physics/WheelSolverBody.h"

namespace engine {

class Collider;
class Rigidbody;
class PhysicsWorld;
class WheelCollider;

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// What a Bullet collision object stands for: its user pointer.
struct ObjectInfo {
    Collider* collider = nullptr;  // own object of a static or trigger collider
    Rigidbody* body = nullptr;     // a body's object, or the body a trigger rides on
};

struct ColliderState {
    PhysicsWorld* world = nullptr;  // registered with this world
    Rigidbody* body = nullptr;      // resolved attached body
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static and trigger colliders only
    bool inCompound = false;
    bool dirty = true;
    unsigned long syncedChange = ~0ul;
    ObjectInfo info;
};

// A push asked for before the body joined the physics world; it is given at the body's first step.
struct PendingPush {
    enum class Kind { Force, ForceAtPosition, Torque, Explosion } kind = Kind::Force;
    Vector3 value{0.0f};  // force, torque, or (strength, radius, upwards modifier) of an explosion
    Vector3 point{0.0f};  // world point of a force at a position, centre of an explosion
    int mode = 0;         // ForceMode
};

// The pushes a body waits with: the first few are kept on the body itself, so a body made and
// pushed in a step (a shed part thrown clear) takes nothing from the heap; more go beside them.
class PendingPushes {
public:
    void push_back(const PendingPush& push) {
        if (count_ < few_.size())
            few_[count_++] = push;
        else
            more_.push_back(push);
    }
    bool empty() const { return count_ == 0; }
    void clear() {
        count_ = 0;
        more_.clear();
    }
    // In the order they were asked for.
    template <class F>
    void ForEach(F&& f) const {
        for (size_t i = 0; i < count_; ++i) f(few_[i]);
        for (const PendingPush& push : more_) f(push);
    }

private:
    std::array<PendingPush, 4> few_{};
    size_t count_ = 0;
    std::vector<PendingPush> more_;
};

struct BodyState {
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> emptyShape;  // stand-in while the body has no collider
    std::vector<Collider*> colliders;           // compound children, in order
    Vector3 com{0.0f};                          // local centre of mass (object frame)
    bool comSet = false;
    bool inWorld = false;
    bool dirty = true;
    unsigned long syncedChange = ~0ul;
    ObjectInfo info;
    PendingPushes pending;  // pushes waiting for the body to join the world
    // Velocities before the last step, for the relative velocity of new contacts.
    btVector3 preLinear{0, 0, 0}, preAngular{0, 0, 0}, preCom{0, 0, 0};
    // The object's pose at the start of this step (root, not centre of mass), for the wheels.
    Quaternion poseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 posePosition{0.0f};
    // Its velocities while the wheels push it in a step.
    WheelSolverBody wheelSolver;
};

struct PhysicsWorldImpl {
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<DynamicsWorld> world;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<WheelCollider*> wheels;
    std::vector<WheelSolverBody*> wheelBodies;  // the bodies the wheels push in this step
    ContactTracker contacts;
    std::vector<btTransform> childPoses;  // the body being built's colliders, kept from build to build
    unsigned int ignoreMatrix[32] = {};   // bit j of row i: layers i and j pass through
    bool flushNeeded = true;

    // What rays and sweeps look at, kept in step with `world`.
    mutable QueryGrid queries;
    // The colliders with their own Bullet object, in the order of `colliders`: all of them, and
    // those riding on a body (the others are static scenery, whose transforms are watched).
    std::vector<Collider*> objectColliders, ridingColliders;
    unsigned long objectsListed = ~0ul;   // world->objectsChanged() the lists were made at
    unsigned long sceneryWatched = ~0ul;  // Transform::watchedChanges() at the last sync
};

template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// The collider a Bullet hit stands for: a static or trigger object directly, a body's compound
// through the child index Bullet reports.
Collider* ResolveCollider(const btCollisionObject* object, int childIndex);
int LayerOf(const ObjectInfo& info);

}  // namespace engine
