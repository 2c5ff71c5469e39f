/*
 * Registers the game and UI demo scenes under their indices, and builds the game scene by running
 * the subsystems' builders in a fixed order.
 */
#include "game/scene/GameScene.h"

#include "engine/scene/SceneManager.h"
#include "game/core/RunFigures.h"

namespace game {

void RegisterScenes() {
    RunFigures::Declare();  // every run report lists all of the game's figures
    engine::SceneManager::Register(kGameSceneIndex, "Game", BuildGameScene);
    engine::SceneManager::Register(kUiDemoSceneIndex, "UI Demo", BuildUiDemoScene);
}

// Later builders search for objects made earlier: BuildView, for one, needs the car from
// BuildVehicles.
void BuildGameScene(engine::Scene& scene) {
    BuildSpine(scene);
    BuildCity(scene);
    BuildCityArt(scene);
    BuildWorldEdge(scene);
    BuildVehicles(scene);
    BuildRacers(scene);
    BuildCarArt(scene);
    BuildTraffic(scene);
    BuildView(scene);
    BuildHud(scene);
    BuildGuidance(scene);
    BuildAudio(scene);
    BuildFlow(scene);
}

}  // namespace game
