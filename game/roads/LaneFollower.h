#pragma once
// How a car follows the lanes: the point it drives to now and the one after, when it counts as
// arrived, how fast the stretch is, and why it stands still. A plain value that a road driver
// owns and drives with its own wheels; what it chooses at a branch and whether it obeys signals
// and yields at crossings are its policy, so civil cars, racers and the bot can share it.
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace game {

class RoadNetwork;
class RoadPoint;

class LaneFollower {
public:
    // Why the car is not driving on. Signal: its own signal is red (or the crossing is between
    // phases); Queue: a car stands in front that is itself stopped; Yield: a crossing it is about
    // to enter is held or has no room beyond; Obstacle: anything else in front; Recovering: it is
    // backing off or being put back.
    enum class StopReason { None, Signal, Queue, Yield, Obstacle, Recovering };
    // Which successor to take at a branch.
    enum class Branch { Random, First, TowardsGoal };

    struct Policy {
        Branch branch = Branch::Random;
        bool obeysSignals = true;  // stops for red points and crossings between phases
        bool yields = true;        // enters a crossing only when it is free for it and has room beyond
        // Arrival radius = arrivalBase + speed x arrivalPerSpeed (m, speed in m/s).
        float arrivalBase = 1.5f;
        float arrivalPerSpeed = 1.0f / 3.0f;
    };

    Policy policy;
    engine::Ref<RoadPoint> currentTarget;  // the point driven to now
    engine::Ref<RoadPoint> futureTarget;   // the point after it
    engine::Vector3 goal{0.0f};            // where Branch::TowardsGoal heads
    StopReason stopReason = StopReason::None;

    // Starts over at `point`: it becomes the current target and a successor is chosen after it.
    void StartAt(RoadPoint* point);
    void Clear();
    bool HasTargets() const { return currentTarget && futureTarget; }

    float ArrivalRadius(float speed) const { return policy.arrivalBase + speed * policy.arrivalPerSpeed; }
    bool Arrived(const engine::Vector3& position, float speed) const;
    // Moves on: the future target becomes the current one and the next is chosen after it; at a
    // dead end (no successor) the current target is kept.
    void Advance();
    // The successor of `from` this policy takes; none at a dead end.
    RoadPoint* ChooseSuccessor(const RoadPoint& from) const;

    // The speed grade of the stretch driven now (0 without a target).
    int TargetSpeed() const;
    // The signal bars the way: the current or the future point is red, for a car that obeys.
    bool SignalBars() const;

    // Sets the stop reason from what holds the car, most binding first, and says whether it
    // stops at all: the sensor's finding (nothing, a stopped car, or another obstacle), the
    // signal, and the crossing ahead (`crossingHeld`).
    enum class Ahead { Clear, StoppedCar, Obstacle };
    bool Decide(Ahead ahead, bool crossingHeld);

    static const char* ReasonName(StopReason reason);
};

}  // namespace game
