#pragma once
// The racers of the loaded scene: every racer in creation order, the one the tutorial holds, and
// where racers start in each district (the traffic spawner fills them as it is created, before
// any racer reads them). They go with the scene.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/AreaType.h"
#include "game/core/Placement.h"
#include "game/core/SceneState.h"

namespace engine {
class Scene;
}

namespace game {

class RacerAI;

class RacerRegistry : public SceneState {
public:
    explicit RacerRegistry(engine::Scene&) {}

    // Every racer of the scene, in creation order; emptied when a level is completed.
    std::vector<RacerAI*> all;
    // The racer the tutorial holds and sends off (none: the fork rule holds for any racer).
    engine::Ref<RacerAI> tutorialRacer;
    std::vector<Placement> startsTown;
    std::vector<Placement> startsSuburbs;
    std::vector<Placement> startsDesert;

    // The loaded scene's (made on first use); throws when no scene is loaded.
    static RacerRegistry& Current();
};

}  // namespace game
