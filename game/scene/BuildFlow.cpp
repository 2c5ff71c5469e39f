// The game flow, last in the scene: the frame rate, and the level's start and its way on to the
// next level (the level-passed screen's Continue). Built after everything it reports on or shows.
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/core/MainCore.h"
#include "game/roads/RoadParent.h"
#include "game/scene/GameScene.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "game/ui/GameUI.h"

namespace game {

void BuildFlow(engine::Scene& scene) {
    engine::Scene::ConstructionScope scope(scene);
    engine::GameObject* core = scene.Create("Game Core");
    core->AddComponent<MainCore>();
    auto* gameCore = core->AddComponent<GameCore>();
    gameCore->_roadParent = scene.FindFirst<RoadParent>();
    gameCore->civilCarsSpawner = scene.FindFirst<CivilCarsSpawner>();
    if (GameUI* ui = scene.FindFirst<GameUI>())
        if (ui->levelPassedScreen)
            if (auto* next = ui->levelPassedScreen->GetComponentInChildren<engine::Button>(true))
                next->onClick.AddListener([gameCore] { gameCore->NextLevel(); });
}

}  // namespace game
