/*
 * Sorts the road pieces under this object into three district lists, starts their linking, finds
 * the road point near a place and keeps the signal phases alternating. The lists are shared state:
 * the neighbour search and the crossing network read them through RoadsDependingOnArea, so
 * UpdateRoads has to run first. The signal cycle is separate, a routine that announces each phase
 * as an event and then starts its own successor.
 */
#include "game/roads/RoadParent.h"

#include "engine/scene/Transform.h"
#include "game/core/GameServices.h"

namespace game {

RoadParent* RoadParent::Instance() {
    return GameServices::Lookup<RoadParent>();
}

std::vector<RoadObject*>& RoadParent::RoadsDependingOnArea(AreaType area) {
    switch (area) {
        case AreaType::Desert:
            return childRoadsDesert;
        case AreaType::Suburbs:
            return childRoadsSuburbs;
        default:
            return childRoadsTown;
    }
}

// Picks the nearest piece by its pivot and then the nearest point within that piece alone, so a
// closer point on an adjoining piece is not considered. Pieces without points are passed over.
RoadPoint* RoadParent::ClosestRoadTo(const engine::Vector3& position, AreaType area) {
    RoadObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (RoadObject* piece : RoadsDependingOnArea(area)) {
        if (piece->roadPoints.empty()) continue;
        float d = engine::Vec3::Distance(piece->transform().position(), position);
        if (!nearest || d < nearestDistance) {
            nearest = piece;
            nearestDistance = d;
        }
    }
    if (!nearest) return nullptr;

    RoadPoint* best = nullptr;
    float bestDistance = 0.0f;
    for (RoadPoint* point : nearest->roadPoints) {
        float d = engine::Vec3::Distance(point->transform().position(), position);
        if (!best || d < bestDistance) {
            best = point;
            bestDistance = d;
        }
    }
    return best;
}

void RoadParent::UpdateRoads() {
    childRoadsTown.clear();
    childRoadsSuburbs.clear();
    childRoadsDesert.clear();
    engine::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        RoadObject* piece = self.GetChild(i)->gameObject().GetComponent<RoadObject>();
        if (!piece) continue;
        RoadsDependingOnArea(piece->AreaType).push_back(piece);
        piece->Init();
    }
    // Linking waits until every list is complete, since a piece finds its neighbours by searching
    // them.
    for (auto* list : {&childRoadsTown, &childRoadsSuburbs, &childRoadsDesert})
        for (RoadObject* piece : *list) piece->UpdateRoad(false);
}

engine::Routine RoadParent::ChangeRobotAxis() {
    OnRobotAxisChange.Raise(RoadPoint::StateAxis::ZRobot);
    co_await engine::Wait::Seconds(kPhaseSeconds);
    OnRobotAxisChange.Raise(RoadPoint::StateAxis::XRobot);
    co_await engine::Wait::Seconds(kPhaseSeconds);
    // Stores the new routine's handle, so the check in StartCycle follows the cycle now running.
    // One full round lasts twice kPhaseSeconds.
    cycle_ = StartRoutine(ChangeRobotAxis());
}

void RoadParent::Start() {
    started_ = true;
    StartCycle();
}

// Deactivating the owner stops the cycle; coming back starts a fresh one.
void RoadParent::OnEnable() {
    // Being enabled before Start has run does nothing; Start begins the first cycle.
    if (started_) StartCycle();
}

void RoadParent::StartCycle() {
    if (cycle_.IsRunning()) return;
    cycle_ = StartRoutine(ChangeRobotAxis());
}

}  // namespace game
