#pragma once
// How a car follows the lanes: the point it drives to now and the one after, when it counts as
// arrived, how fast the stretch is, and why it stands still. A plain value that a road driver
// owns and drives with its own wheels; what it chooses at a branch and whether it obeys signals
// and yields at crossings are its policy, so civil cars, racers and the bot can share it.
#include <functional>

#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Ref.h"

namespace engine {
class Component;
}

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

    // How a follower that obeys and yields treats the crossing it is about to enter.
    struct CrossingRules {
        float allRedSeconds = 1.5f;   // after a change of the right of way nobody goes in
        float roomLength = 8.0f;      // m of the lane beyond the exit that must be free of...
        float roomSlowSpeed = 1.5f;   // ...cars slower than this (m/s)
        float holdSeconds = 8.0f;     // a car inside longer than this no longer keeps others out
        engine::LayerMask cars;       // what counts as a car there
    };

    struct Policy {
        Branch branch = Branch::Random;
        bool obeysSignals = true;  // stops for red points and crossings between phases
        bool yields = true;        // enters a crossing only when it is free for it and has room beyond
        // Arrival radius = arrivalBase + speed x arrivalPerSpeed (m, speed in m/s).
        float arrivalBase = 1.5f;
        float arrivalPerSpeed = 1.0f / 3.0f;
        // A point behind the car within this many metres is passed, as good as reached: a car
        // that overran it (pushed on, put down just past it) cannot turn round on the spot to
        // make for it, and nose to nose with another such car it waited for ever (0: only arrival).
        float passedWithin = 0.0f;
        float stopSeconds = 1.0f;  // s of travel it needs to stop, when it comes up to a red point...
        float stopMargin = 4.0f;   // ...and m more
        // Successors it never takes (a district behind a shut area wall); none: every one.
        std::function<bool(const RoadPoint&)> avoids;
        // Chooses the branch only on arriving at the fork (no point after the current one is
        // held): a driver making for a goal that moves takes the way towards where it is then.
        bool choosesOnArrival = false;
    };

    Policy policy;
    engine::Ref<RoadPoint> currentTarget;  // the point driven to now
    engine::Ref<RoadPoint> futureTarget;   // the point after it
    engine::Vector3 goal{0.0f};            // where Branch::TowardsGoal heads
    StopReason stopReason = StopReason::None;
    // The network whose crossings it enters and leaves, and the car it drives (both optional: a
    // follower without them drives plain lanes).
    RoadNetwork* network = nullptr;
    engine::Component* owner = nullptr;

    // Starts over at `point`: it becomes the current target and a successor is chosen after it
    // (`next` when one is given).
    void StartAt(RoadPoint* point, RoadPoint* next = nullptr);
    void Clear();
    bool HasTargets() const { return currentTarget && futureTarget; }

    float ArrivalRadius(float speed) const { return policy.arrivalBase + speed * policy.arrivalPerSpeed; }
    bool Arrived(const engine::Vector3& position, float speed) const;
    // Moves on: the future target becomes the current one and the next is chosen after it (or,
    // choosing on arrival, the choice is made now and driven to at once); at a dead end (no
    // successor) the current target is kept. Passing a crossing's entry takes a place
    // in it; passing its exit gives the place up.
    void Advance() { Advance(nullptr); }
    // The same, but the point after is `next` when one is given (the car's own choice at this
    // branch, or a road found again past a dead end) instead of the policy's.
    void Advance(RoadPoint* next);
    // Arrived and free to move on: a car held at a stop line (by a signal or a crossing) does not
    // pass it, however close it stands.
    bool MayAdvance(const engine::Vector3& position, float speed) const;
    // The same, for a car heading along `forward`: a point it has passed counts too, unless it
    // is a red stop line it rolled over.
    bool MayAdvance(const engine::Vector3& position, const engine::Vector3& forward, float speed) const;
    // The successor of `from` this policy takes; none at a dead end (or where it avoids every
    // way on). Towards a goal: the one nearest to it on the ground.
    RoadPoint* ChooseSuccessor(const RoadPoint& from) const;

    // The speed grade of the stretch driven now (0 without a target).
    int TargetSpeed() const;
    // The signal bars the way, for a car that obeys: the current point is red, or the future one
    // is and the car has come up to the current one (within the reach it needs to stop there), so
    // a queue forms at the stop line, not a point before it.
    bool SignalBars(const engine::Vector3& position, float speed) const;

    // What holds the car at the stop line of the crossing it drives into next: None, Signal in
    // the all-red spell, Yield when a car inside drives across its path or the lane beyond has no
    // room. None as well once it is inside, and for a follower that does not yield.
    StopReason CrossingAhead(const CrossingRules& rules) const;

    // Sets the stop reason from what holds the car, most binding first, and says whether it
    // stops at all: the sensor's finding (nothing, a stopped car, or another obstacle), the
    // signal, and the crossing ahead (CrossingAhead's answer).
    enum class Ahead { Clear, StoppedCar, Obstacle };
    bool Decide(Ahead ahead, const engine::Vector3& position, float speed, StopReason crossing = StopReason::None);

    static const char* ReasonName(StopReason reason);

private:
    // Of `count` points, the one nearest to the goal on the ground (the first on a tie).
    RoadPoint* Nearest(RoadPoint* const* points, size_t count) const;
};

}  // namespace game
