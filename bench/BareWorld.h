#pragma once
// The game's recorded stretch of fixed steps (bench/StepRecorder) replayed straight on Bullet: a
// plain btDiscreteDynamicsWorld with the same objects (shapes, masses, inertia, poses, damping,
// friction, flags) and the same pair filter (layer matrix, nothing between two pieces of
// scenery or two parts of one body), which each step takes the objects that joined or left,
// answers the step's rays and sphere casts with the game's own query code (the query grid and
// its exact tests, the objects' layers as recorded), sets each moving object's velocities (the
// wheels' pushes are in them), force and torque, moves what code moved, and steps. The world is
// Bullet's dynamics world as the game runs it (scenery out of the per-step box updates), so
// what is left over the bare side is the game's own work.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/StepRecorder.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/QueryGrid.h"

namespace bench {

class BareWorld {
public:
    BareWorld(const StepRecorder& recording, const unsigned int* ignoreMatrix);
    ~BareWorld();
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    int stepCount() const { return int(recording_.steps().size()); }
    // Replays step `index` (in order from 0).
    void Step(int index);

    long hits() const { return hits_; }
    double moved() const { return moved_; }  // m, all moving objects together
    // m: the farthest any moving object ended a step from where the game's step took it.
    double drift() const { return drift_; }
    // Profiling: seconds in the queries and in stepSimulation, the rest is setting the state.
    void SetProfiling(bool on) { profiling_ = on; }
    double querySeconds() const { return querySeconds_; }
    double bulletSeconds() const { return bulletSeconds_; }

private:
    struct Filter;
    void Join(int object);
    void Leave(int object);

    const StepRecorder& recording_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    engine::DynamicsWorld world_;
    engine::QueryGrid grid_{true};
    std::unique_ptr<Filter> filter_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;  // by recorded index
    std::vector<int> inWorld_;                                 // the step it last joined, or -1
    std::vector<char> joined_;                                 // ever added
    std::vector<int> stamp_;
    std::vector<int> current_;
    int stampNow_ = 0;
    long hits_ = 0;
    double moved_ = 0.0, drift_ = 0.0;
    std::vector<btVector3> before_;
    bool profiling_ = false;
    double querySeconds_ = 0.0, bulletSeconds_ = 0.0;
};

}  // namespace bench
