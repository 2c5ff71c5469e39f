/*
 * Gathers the junction pieces of the scene into Crossing objects and answers what a driving car
 * asks about them. Build walks the three district lists, makes a Crossing for each intersection or
 * T piece and maps that piece's points to it; the lookups run Build themselves when it has not
 * happened yet. From then on FixedStep hands the current time to every crossing's signal watch.
 * Building again destroys the old Crossing objects, so pointers handed out earlier must not be
 * kept across it.
 */
#include "game/roads/RoadNetwork.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/roads/RoadObject.h"
#include "game/roads/RoadParent.h"

namespace game {

void RoadNetwork::Build() {
    // Set before the search, so a scene without a RoadParent counts as built with no crossings and
    // is not searched again at every lookup.
    built_ = true;
    crossings_.clear();
    crossingOf_.clear();
    RoadParent* roads = scene_.FindFirst<RoadParent>(true);
    if (!roads) return;
    for (AreaType area : {AreaType::Town, AreaType::Suburbs, AreaType::Desert}) {
        for (RoadObject* piece : roads->RoadsDependingOnArea(area)) {
            if (piece->roadType != RoadObject::RoadType::Intersection &&
                piece->roadType != RoadObject::RoadType::TIntersection)
                continue;
            auto crossing = std::make_unique<Crossing>();
            crossing->piece = piece;
            for (RoadPoint* point : piece->roadPoints) {
                if (point->state == RoadPoint::State::In) crossing->entries.push_back(point);
                if (point->state == RoadPoint::State::Out) crossing->exits.push_back(point);
                if (point->robotAxis != RoadPoint::StateAxis::None) crossing->signalled = true;
                // The raw pointer stays good after the move below: only the unique_ptr moves, the
                // Crossing keeps its address.
                crossingOf_[point] = crossing.get();
            }
            crossings_.push_back(std::move(crossing));
        }
    }
    for (auto& crossing : crossings_) crossing->WatchSignal(engine::Time::timeAsDouble());
}

void RoadNetwork::FixedStep() {
    if (!built_) return;  // nobody drives by it yet
    const double now = engine::Time::timeAsDouble();
    for (auto& crossing : crossings_) crossing->WatchSignal(now);
}

Crossing* RoadNetwork::CrossingOf(const RoadPoint* point) {
    if (!built_) Build();
    auto found = crossingOf_.find(point);
    return found == crossingOf_.end() ? nullptr : found->second;
}

const std::vector<std::unique_ptr<Crossing>>& RoadNetwork::crossings() {
    if (!built_) Build();
    return crossings_;
}

bool RoadNetwork::RoomBeyond(const RoadPoint& exit, const engine::Component* self, engine::LayerMask cars,
                             float length, float slowSpeed) const {
    const engine::Vector3 at = exit.transform().position();
    engine::Vector3 along(0.0f);
    if (const RoadPoint* next = exit.Connected(0)) along = next->transform().position() - at;
    along.y = 0.0f;
    if (glm::length(along) < 1e-3f) return true;  // a dead end: nothing to queue on
    along = glm::normalize(along);
    const float back = 3.0f;  // from inside the crossing, so a car standing on the exit is seen
    const engine::Vector3 from = at - along * back + engine::Vector3(0.0f, 0.8f, 0.0f);
    engine::RaycastHit hit;
    // With a length of 8 the sweep runs 11 m, from 3 m before the exit to 8 m past it. Only the
    // hit it returns is judged.
    if (!engine::Physics::SphereCast(from, 1.2f, along, hit, length + back, cars)) return true;
    engine::Transform* other = hit.transform();
    if (!other || (self && other->IsChildOf(&self->transform()))) return true;
    const engine::Rigidbody* body = hit.rigidbody();
    // A hit without a rigidbody counts as standing still, so it takes the room for any slowSpeed
    // above zero.
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    return speed >= slowSpeed;
}

void RoadNetwork::LeaveAll(const engine::Component* car) {
    for (auto& crossing : crossings_) crossing->Leave(car);
}

}  // namespace game
