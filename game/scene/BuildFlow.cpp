// The game flow, last in the scene: the frame rate, and the level's start and its way on to the
// next level (the level-passed screen's Continue). Built after everything it reports on or shows.
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/core/GameData.h"
#include "game/core/GameServices.h"
#include "game/core/MainCore.h"
#include "game/scene/GameScene.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "game/ui/GameUI.h"

namespace game {

void BuildFlow(engine::Scene& scene) {
    engine::Scene::ConstructionScope scope(scene);
    engine::GameObject* core = scene.Create("Game Core");
    core->AddComponent<MainCore>();
    auto* gameCore = core->AddComponent<GameCore>();
    scene.System<GameServices>().Register(gameCore);
    gameCore->civilCarsSpawner = scene.FindFirst<CivilCarsSpawner>();
    GameUI* ui = scene.FindFirst<GameUI>();
    // A tester's --level start goes straight onto the road, where PLAY would take it.
    GameData* data = GameData::Instance();
    if (ui && data && data->PlaysTesterLevel()) {
        for (engine::GameObject* o : ui->GoToTurnOffOnSplash)
            if (o) o->SetActive(false);
        for (engine::GameObject* o : ui->GoToTurnOnOnSplash)
            if (o) o->SetActive(true);
    }
    if (ui)
        if (ui->levelPassedScreen)
            if (auto* next = ui->levelPassedScreen->GetComponentInChildren<engine::Button>(true))
                next->onClick.AddListener([gameCore] { gameCore->NextLevel(); });
}

}  // namespace game
