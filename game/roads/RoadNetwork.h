#pragma once
// The lane graph of one scene as the cars drive it: every navigation point with its successors
// and speed grade (the points themselves), the crossing each point belongs to, each crossing's
// signal phase and the cars inside it, and whether the lane beyond a crossing has room. Built
// from the road owner's pieces on first use; a fresh scene is a fresh network.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/scene/SceneSystem.h"
#include "game/roads/Crossing.h"

namespace engine {
class Component;
class Scene;
}  // namespace engine

namespace game {

class RoadPoint;

class RoadNetwork : public engine::SceneSystem {
public:
    explicit RoadNetwork(engine::Scene& scene) : scene_(scene) {}

    // After the cars' physics step code: the crossings follow their signals.
    void FixedStep() override;

    // The crossing a point enters, leaves or lies in; none for points on plain road.
    Crossing* CrossingOf(const RoadPoint* point);
    const std::vector<std::unique_ptr<Crossing>>& crossings();

    // Room for one more car on the lane that leaves a crossing at `exit`: no car slower than
    // `slowSpeed` within `length` metres along it (from a little inside the crossing), other than
    // `self`.
    bool RoomBeyond(const RoadPoint& exit, const engine::Component* self, engine::LayerMask cars, float length,
                    float slowSpeed) const;

    // Every crossing `car` holds lets it go (it was hidden, put back or moved away).
    void LeaveAll(const engine::Component* car);

    // Builds the network now (it builds itself on first use otherwise).
    void Build();

private:
    engine::Scene& scene_;
    bool built_ = false;
    std::vector<std::unique_ptr<Crossing>> crossings_;
    std::unordered_map<const RoadPoint*, Crossing*> crossingOf_;
};

}  // namespace game
