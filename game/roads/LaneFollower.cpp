#include "game/roads/LaneFollower.h"

#include <vector>

#include "engine/random/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/roads/RoadNetwork.h"
#include "game/roads/RoadPoint.h"

namespace game {

namespace {

// The ways on from a point, gathered to choose among: on the stack for any junction the city has
// (a branch is chosen at every point a car passes, so this must not touch the heap), on the heap
// only for a point with more successors than that.
struct WaysOn {
    static constexpr size_t kOnStack = 8;
    explicit WaysOn(size_t most) {
        if (most > kOnStack) {
            spill.resize(most);
            points = spill.data();
        }
    }
    WaysOn(const WaysOn&) = delete;
    WaysOn& operator=(const WaysOn&) = delete;
    void Add(RoadPoint* point) { points[count++] = point; }

    RoadPoint* stack[kOnStack] = {};
    std::vector<RoadPoint*> spill;
    RoadPoint** points = stack;
    size_t count = 0;
};

}  // namespace

void LaneFollower::StartAt(RoadPoint* point, RoadPoint* next) {
    if (network && owner) network->LeaveAll(owner);
    currentTarget = point;
    futureTarget = nullptr;
    stopReason = StopReason::None;
    if (policy.choosesOnArrival) {
        futureTarget = next;
        return;
    }
    Advance(next);
}

void LaneFollower::Clear() {
    currentTarget = nullptr;
    futureTarget = nullptr;
    if (network && owner) network->LeaveAll(owner);
}

bool LaneFollower::Arrived(const engine::Vector3& position, float speed) const {
    return currentTarget &&
           engine::Vec3::Distance(position, currentTarget->transform().position()) < ArrivalRadius(speed);
}

void LaneFollower::Advance(RoadPoint* chosen) {
    if (!currentTarget) return;
    RoadPoint* passed = currentTarget.Get();
    if (policy.choosesOnArrival) {
        // The choice is made now, on arrival, and becomes the point driven to at once.
        if (chosen)
            futureTarget = chosen;
        else if (!futureTarget)
            futureTarget = ChooseSuccessor(*passed);
        if (!futureTarget) return;  // a dead end: keep driving to it
    }
    if (futureTarget) currentTarget = futureTarget;
    if (network && owner && passed != currentTarget.Get()) {
        if (Crossing* crossing = network->CrossingOf(passed)) {
            if (crossing->IsEntry(passed) && crossing->IsExit(currentTarget.Get()))
                crossing->Enter(owner, {passed->transform().position(), currentTarget->transform().position()},
                                engine::Time::timeAsDouble());
            else if (crossing->IsExit(passed))
                crossing->Leave(owner);
        }
    }
    if (policy.choosesOnArrival) {
        futureTarget = nullptr;
        return;
    }
    RoadPoint* next = chosen ? chosen : ChooseSuccessor(*currentTarget);
    if (!next) return;  // a dead end: keep driving to it
    futureTarget = next;
}

RoadPoint* LaneFollower::ChooseSuccessor(const RoadPoint& from) const {
    const size_t successors = from.connectedPoints.size();
    if (successors == 0) return nullptr;
    if (policy.avoids) {
        // Only the ways on it may take, in their order; the choice is made among them.
        WaysOn open(successors);
        for (size_t i = 0; i < successors; ++i)
            if (RoadPoint* p = from.Connected(i); p && !policy.avoids(*p)) open.Add(p);
        if (open.count == 0) return nullptr;
        switch (policy.branch) {
            case Branch::First:
                return open.points[0];
            case Branch::TowardsGoal:
                if (open.count > 1) return Nearest(open.points, open.count);
                break;  // one way on: no goal to weigh, the same draw as any
            case Branch::Random:
                break;
        }
        return open.points[size_t(engine::Random::Range(0, int(open.count)))];
    }
    switch (policy.branch) {
        case Branch::First:
            return from.Connected(0);
        case Branch::TowardsGoal: {
            WaysOn all(successors);
            for (size_t i = 0; i < successors; ++i)
                if (RoadPoint* p = from.Connected(i)) all.Add(p);
            return Nearest(all.points, all.count);
        }
        case Branch::Random:
            break;
    }
    return from.Connected(size_t(engine::Random::Range(0, int(successors))));
}

RoadPoint* LaneFollower::Nearest(RoadPoint* const* points, size_t count) const {
    RoadPoint* best = nullptr;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float d = glm::length(engine::Vec3::Flat(points[i]->transform().position() - goal));
        if (!best || d < bestDistance) {
            best = points[i];
            bestDistance = d;
        }
    }
    return best;
}

bool LaneFollower::MayAdvance(const engine::Vector3& position, float speed) const {
    if (stopReason == StopReason::Signal || stopReason == StopReason::Yield) return false;
    return Arrived(position, speed);
}

bool LaneFollower::MayAdvance(const engine::Vector3& position, const engine::Vector3& forward, float speed) const {
    if (MayAdvance(position, speed)) return true;
    // Past a red stop line it stays; past the line of a crossing it gives way at, it is in the
    // crossing already and must clear it (two cars that rolled over the lines facing each other
    // each stood on the lane the other would leave by, and each waited for the other's room).
    if (stopReason == StopReason::Signal || policy.passedWithin <= 0.0f || !currentTarget) return false;
    const engine::Vector3 to = engine::Vec3::Flat(currentTarget->transform().position() - position);
    return glm::length(to) < policy.passedWithin && glm::dot(to, engine::Vec3::Flat(forward)) < 0.0f;
}

LaneFollower::StopReason LaneFollower::CrossingAhead(const CrossingRules& rules) const {
    if (!network || !owner || !currentTarget || !futureTarget) return StopReason::None;
    Crossing* crossing = network->CrossingOf(currentTarget.Get());
    if (!crossing || !crossing->IsEntry(currentTarget.Get()) || !crossing->IsExit(futureTarget.Get()) ||
        crossing->Holds(owner))
        return StopReason::None;
    const double now = engine::Time::timeAsDouble();
    if (policy.obeysSignals && crossing->AllRed(now, rules.allRedSeconds))
        return StopReason::Signal;
    if (!policy.yields) return StopReason::None;
    const Crossing::Path path{currentTarget->transform().position(), futureTarget->transform().position()};
    if (!crossing->FreeFor(owner, path, now, rules.holdSeconds)) return StopReason::Yield;
    if (!network->RoomBeyond(*futureTarget, owner, rules.cars, rules.roomLength, rules.roomSlowSpeed))
        return StopReason::Yield;
    return StopReason::None;
}

int LaneFollower::TargetSpeed() const {
    return currentTarget ? currentTarget->speed : 0;
}

bool LaneFollower::SignalBars(const engine::Vector3& position, float speed) const {
    if (!policy.obeysSignals) return false;
    if (currentTarget && !currentTarget->go) return true;
    if (!futureTarget || futureTarget->go || !currentTarget) return false;
    const float reach = ArrivalRadius(speed) + speed * policy.stopSeconds + policy.stopMargin;
    return engine::Vec3::Distance(position, currentTarget->transform().position()) < reach;
}

bool LaneFollower::Decide(Ahead ahead, const engine::Vector3& position, float speed, StopReason crossing) {
    if (ahead == Ahead::StoppedCar)
        stopReason = StopReason::Queue;
    else if (ahead == Ahead::Obstacle)
        stopReason = StopReason::Obstacle;
    else if (SignalBars(position, speed))
        stopReason = StopReason::Signal;
    else if (crossing != StopReason::None)
        stopReason = crossing;
    else
        stopReason = StopReason::None;
    return stopReason != StopReason::None;
}

const char* LaneFollower::ReasonName(StopReason reason) {
    switch (reason) {
        case StopReason::None:
            return "none";
        case StopReason::Signal:
            return "signal";
        case StopReason::Queue:
            return "queue";
        case StopReason::Yield:
            return "yield";
        case StopReason::Obstacle:
            return "obstacle";
        case StopReason::Recovering:
            return "recovering";
    }
    return "none";
}

}  // namespace game
