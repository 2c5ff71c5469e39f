#pragma once
// Drives the player's car along the roads through the on-screen joystick, as a person's finger
// would: it heads for the next navigation point of the road it is on, picks one of a point's
// successors at random at every junction (or the one towards its goal, when it has one), never
// into a district whose area wall is still shut, slows for the turns it sees
// coming, and backs out with the wheel turned when it has been stuck against something. It knows nothing of racers: it
// is the part of a bot that keeps the car on the road (the camera and handling checks use it).
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/roads/LaneFollower.h"

namespace engine {
class Joystick;
class Rigidbody;
}  // namespace engine

namespace game {

class RoadPoint;

class RoadDriver : public engine::Component {
public:
    engine::Joystick* joystick = nullptr;  // the stick the car's driver reads (set by the scene)
    float cruiseSpeed = 13.0f;             // m/s on straight road
    float turnSpeed = 7.0f;                // m/s through a right-angle turn
    float reachRadius = 4.5f;              // m: a point this close counts as reached
    float fullSteerAngle = 35.0f;          // degrees off the target that give a full stick sideways
    float stuckSeconds = 1.5f;             // s below 1 m/s with the throttle held before it backs out
    float reverseSeconds = 1.6f;           // s of backing out

    void Start() override;
    void Update() override;

    // The lanes it follows: the point it drives to, the one after, and why it stands (backing
    // out). Past signals and into crossings as a player drives, never into a shut district.
    LaneFollower lane;

    RoadPoint* target() const { return lane.currentTarget.Get(); }
    // A place to make for: at each junction the branch that ends nearest to it is taken (the
    // autopilot sets the racer it hunts); without one the branches are taken at random.
    void SetGoal(const engine::Vector3& goal) {
        lane.goal = goal;
        lane.policy.branch = LaneFollower::Branch::TowardsGoal;
    }
    void ClearGoal() { lane.policy.branch = LaneFollower::Branch::Random; }
    // The stick it set last (x steer, y throttle).
    engine::Vector2 input() const { return input_; }

private:
    // A point of a district the car cannot reach now (behind a closed area wall).
    bool Barred(const RoadPoint& point) const;
    void FindClosedDistricts();
    void PickNearest();
    float TurnAheadDegrees() const;

    engine::Rigidbody* body_ = nullptr;
    engine::Vector2 input_{0.0f};
    bool closed_[3] = {false, false, false};  // by AreaType: behind a wall that is shut
    float slowFor_ = 0.0f;
    float reversingFor_ = 0.0f;
    float reverseSteer_ = 0.0f;
    engine::Vector3 lastStuckAt_{1e9f};
    int stuckAgain_ = 0;  // times in a row it got stuck at the same place
};

}  // namespace game
