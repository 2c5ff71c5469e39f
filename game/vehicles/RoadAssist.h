#pragma once
// The road under a pointing thumb. Steering by pointing, a player points roughly the way they
// want to go; the city's streets rarely run exactly that way, and a car sent straight at the
// pointed bearing ends in a building. So while a lane near the car runs within kMatchDegrees of
// the pointed way, the car follows that lane from point to point, and at each junction takes the
// branch that runs nearest the pointed way; when no lane runs that way (the player points off the
// road, or back the way the car came), it heads straight where it is pointed.
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace game {

class RoadPoint;

class RoadAssist {
public:
    static constexpr float kMatchDegrees = 55.0f;  // a lane this close to the pointed way is taken
    static constexpr float kNearMetres = 9.0f;     // a lane point this near the car counts as under it
    static constexpr float kReachMetres = 4.5f;    // a lane point this near is reached: on to the next

    // The flat world way to steer towards, for a car at `at` facing `forward` whose player points
    // `way` (flat, unit; zero: nothing pointed, nothing to follow).
    engine::Vector3 Aim(const engine::Vector3& at, const engine::Vector3& forward, const engine::Vector3& way);
    // The lane point it is following, or none.
    RoadPoint* target() const { return target_.Get(); }
    void Forget() { target_ = nullptr; }

private:
    // The lane point near the car whose stretch onwards runs nearest the pointed way (within the
    // match), or none.
    RoadPoint* PickLane(const engine::Vector3& at, const engine::Vector3& way) const;
    // The branch of `point` that runs nearest the pointed way (within the match), or none.
    static RoadPoint* PickBranch(const RoadPoint& point, const engine::Vector3& way);

    engine::Ref<RoadPoint> target_;
};

}  // namespace game
