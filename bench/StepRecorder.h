#pragma once
// Records what the game asks of Bullet over a stretch of fixed steps, for the bare-Bullet replay
// (bench/BareWorld): every collision object that takes part (its shape copied, its mass, inertia,
// damping, friction, flags, layer and body, as the game built it), then for each step which
// objects are in the world, each moving object's pose, velocities, force and torque just before
// Bullet steps (the wheels' pushes are in the velocities by then), its pose after the step, and
// every ray and sphere cast of the step with its mask and what it found.
// In its profiling mode it times the game's queries and Bullet's step instead (a breakdown of the
// game's fixed step); recording costs about a tenth of a step (BM_GameStepVsBareBullet shows the step without it).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace bench {

class StepRecorder : public engine::PhysicsWorld::Recorder {
public:
    struct Object {
        int uid = 0;  // the game's broadphase proxy id: a new one each time an object joins
        bool rigid = false;
        float mass = 0.0f;
        btVector3 inertia{0, 0, 0};
        btTransform pose = btTransform::getIdentity();
        btVector3 linear{0, 0, 0}, angular{0, 0, 0}, gravity{0, 0, 0};
        btVector3 linearFactor{1, 1, 1}, angularFactor{1, 1, 1};
        int flags = 0;
        int activation = 0;
        float linearDamping = 0, angularDamping = 0, friction = 0, restitution = 0, rollingFriction = 0,
              spinningFriction = 0, linearSleep = 0, angularSleep = 0, contactThreshold = 0, ccdThreshold = 0,
              ccdRadius = 0;
        int layer = 0;
        int bodyKey = -1;  // objects of one body (its own, triggers riding on it) share a key; -1: none
        btCollisionShape* shape = nullptr;  // the copy
        float moved = 0.0f;                 // m, along its steps in the game
    };
    struct State {  // a moving object before a step
        int object = 0;
        bool teleported = false;  // code moved it since the last step (or it just joined)
        bool active = true;
        btTransform pose = btTransform::getIdentity();
        btVector3 linear{0, 0, 0}, angular{0, 0, 0}, force{0, 0, 0}, torque{0, 0, 0};
        btVector3 after{0, 0, 0};  // where the step took it (its centre of mass)
    };
    struct Query {
        btVector3 from{0, 0, 0}, to{0, 0, 0};
        float radius = 0.0f;  // 0: a ray
        int mask = ~0;
        bool triggers = false;
        int skip = -1;  // object a ray does not see (a wheel's own car)
        float lighterThan = 0.0f;
        bool hit = false;
        float distance = 0.0f;
    };
    struct Step {
        float dt = 0.02f;
        bool membersChanged = false;
        std::vector<int> members;  // objects in the world, when they changed
        size_t firstState = 0, stateCount = 0;
        size_t firstQuery = 0, queryCount = 0;
    };

    explicit StepRecorder(bool profiling = false) : profiling_(profiling) {}

    const std::vector<Object>& objects() const { return objects_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Query>& queries() const { return queries_; }
    const std::vector<Step>& steps() const { return steps_; }
    long hits() const { return hits_; }
    // Profiling: seconds inside the game's queries and inside Bullet's step.
    double querySeconds() const { return querySeconds_; }
    double bulletSeconds() const { return bulletSeconds_; }
    long queryCount() const { return queryCount_; }

    void BeginQuery() override;
    void Ray(const engine::Vector3& from, const engine::Vector3& to, int layerMask, bool triggers,
             const engine::Rigidbody* skip, float lighterThan, const engine::RaycastHit* hit) override;
    void Sweep(const engine::Vector3& from, const engine::Vector3& to, float radius, int layerMask, bool triggers,
               const engine::RaycastHit* hit) override;
    void BeforeBulletStep(engine::PhysicsWorld& world, float dt) override;
    void AfterBulletStep(engine::PhysicsWorld& world) override;

private:
    bool Note(Query& query, const engine::Vector3& from, const engine::Vector3& to, int layerMask, bool triggers,
              const engine::RaycastHit* hit);
    int IndexOf(btCollisionObject* object);
    int Capture(btCollisionObject* object);
    int KeyOf(const void* body);
    btCollisionShape* Copy(const btCollisionShape* shape);
    double Now() const;

    bool profiling_;
    std::vector<Object> objects_;
    std::vector<State> states_;
    std::vector<Query> queries_;
    std::vector<Step> steps_;
    std::vector<int> lastMembers_, members_;
    std::vector<btCollisionObject*> moving_;  // this step's moving objects, as in states_
    std::vector<btTransform> lastPose_;
    std::vector<char> hasLast_;
    std::unordered_map<const void*, int> bodyKeys_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    size_t stepQueries_ = 0;
    long hits_ = 0;
    double queryStart_ = 0.0, stepStart_ = 0.0, querySeconds_ = 0.0, bulletSeconds_ = 0.0;
    long queryCount_ = 0;
};

}  // namespace bench
