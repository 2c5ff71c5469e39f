#include "game/racers/SpawnCone.h"

#include <algorithm>

#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "game/roads/CityFootprint.h"

namespace game {

void SpawnCone::OnEnable() {
    // Deactivation ends the routine; re-enabling the component alone does not, so never run two.
    StopRoutine(dropping_);
    dropping_ = StartRoutine(DropCone());
}

engine::Routine SpawnCone::DropCone() {
    while (alive) {
        co_await engine::Wait::Seconds(dropConeInterval);
        if (!car || !cone) continue;
        float x = engine::Random::Range(-3.0f, 3.0f);
        float z = engine::Random::Range(14.0f, 18.0f);
        engine::Vector3 at = car->transform().TransformPoint(engine::Vector3(x, 2.0f, z));
        at.y = std::max(at.y, 1.0f);                  // dropped from above the road, however the racer is tilted
        if (world && !world->Contains(at)) continue;  // ahead lies the fence: no cone over it
        engine::Scene& scene = gameObject().scene();
        engine::GameObject* copy = scene.Instantiate(cone, at, engine::Quat::Euler(-90.0f, 0.0f, 0.0f));
        scene.Destroy(copy, kConeLifetime);
    }
}

}  // namespace game
