#include "game/roads/LaneFollower.h"

#include "engine/random/Random.h"
#include "engine/scene/Transform.h"
#include "game/roads/RoadPoint.h"

namespace game {

void LaneFollower::StartAt(RoadPoint* point) {
    currentTarget = point;
    futureTarget = nullptr;
    stopReason = StopReason::None;
    Advance();
}

void LaneFollower::Clear() {
    currentTarget = nullptr;
    futureTarget = nullptr;
}

bool LaneFollower::Arrived(const engine::Vector3& position, float speed) const {
    return currentTarget &&
           engine::Vec3::Distance(position, currentTarget->transform().position()) < ArrivalRadius(speed);
}

void LaneFollower::Advance() {
    if (!currentTarget) return;
    if (futureTarget) currentTarget = futureTarget;
    currentTarget->IsOccupied = true;
    RoadPoint* next = ChooseSuccessor(*currentTarget);
    if (!next) return;  // a dead end: keep driving to it
    futureTarget = next;
    futureTarget->IsOccupied = true;
}

RoadPoint* LaneFollower::ChooseSuccessor(const RoadPoint& from) const {
    const size_t successors = from.connectedPoints.size();
    if (successors == 0) return nullptr;
    switch (policy.branch) {
        case Branch::First:
            return from.Connected(0);
        case Branch::TowardsGoal: {
            RoadPoint* best = nullptr;
            float bestDistance = 0.0f;
            for (size_t i = 0; i < successors; ++i) {
                RoadPoint* p = from.Connected(i);
                if (!p) continue;
                const float d = engine::Vec3::Distance(p->transform().position(), goal);
                if (!best || d < bestDistance) {
                    best = p;
                    bestDistance = d;
                }
            }
            return best;
        }
        case Branch::Random:
            break;
    }
    return from.Connected(size_t(engine::Random::Range(0, int(successors))));
}

int LaneFollower::TargetSpeed() const {
    return currentTarget ? currentTarget->speed : 0;
}

bool LaneFollower::SignalBars() const {
    if (!policy.obeysSignals) return false;
    return (currentTarget && !currentTarget->go) || (futureTarget && !futureTarget->go);
}

bool LaneFollower::Decide(Ahead ahead, bool crossingHeld) {
    if (ahead == Ahead::StoppedCar)
        stopReason = StopReason::Queue;
    else if (ahead == Ahead::Obstacle)
        stopReason = StopReason::Obstacle;
    else if (SignalBars())
        stopReason = StopReason::Signal;
    else if (crossingHeld && policy.yields)
        stopReason = StopReason::Yield;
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
