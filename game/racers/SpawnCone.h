#pragma once
// Drops traffic cones ahead of a car at a steady rhythm: one every dropConeInterval seconds,
// 14..18 m ahead and up to 3 m to either side, 2 m up so it falls onto the road; each cone goes
// 20 s after it appeared. The dropping restarts whenever the spawner's object becomes active
// again (a racer hidden during a chase or in another district keeps dropping once it is back).
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace game {

class CityFootprint;

class SpawnCone : public engine::Component {
public:
    static constexpr float kConeLifetime = 20.0f;  // s

    engine::GameObject* car = nullptr;     // whose local frame places the cones
    engine::Prefab cone;                   // the cone template
    float dropConeInterval = 4.0f;         // s between two cones
    bool alive = true;                     // the dropping goes on while true
    const CityFootprint* world = nullptr;  // a cone whose spot lies beyond the city's fence is not dropped

    void OnEnable() override;
    engine::Routine DropCone();

private:
    engine::RoutineHandle dropping_;
};

}  // namespace game
