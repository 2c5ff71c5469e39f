#include "game/core/GameData.h"
#include "game/core/GameDataSettings.h"
#include "game/core/LevelTable.h"
#include "game/core/RunStatsFeed.h"
#include "game/scene/GameScene.h"
#include "game/services/HapticManager.h"
#include "game/services/NubeloSdk.h"
#include "game/services/Tarvex.h"
#include "game/services/TarvexAdsManager.h"

namespace game {

// First in the scene, so GameData restores the save record before anything else reads it.
void BuildSpine(engine::Scene& scene) {
    GameDataSettings settings = GameDataSettings::Load(GameDataSettings::DefaultPath());
    LevelTable table = LevelTable::Load(LevelTable::DefaultPath());

    engine::GameObject* dataObject = scene.Create("GameData");
    GameData* data = dataObject->AddComponent<GameData>();
    settings.ApplyTo(*data);
    data->levelsInfo = std::move(table.levelsInfo);
    dataObject->AddComponent<RunStatsFeed>();  // the run report's view of the progress

    engine::GameObject* services = scene.Create("Tarvex");
    services->AddComponent<NubeloSdk>();
    services->AddComponent<Tarvex>();
    services->AddComponent<TarvexAdsManager>();
    services->AddComponent<HapticManager>();
}

}  // namespace game
