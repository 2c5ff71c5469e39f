#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/log/Format.h"
#include "game/core/GameData.h"
#include "game/core/GameDataSettings.h"
#include "game/core/GameServices.h"
#include "game/core/LevelTable.h"
#include "game/core/RunStatsFeed.h"
#include "game/scene/GameScene.h"
#include "game/services/HapticManager.h"
#include "game/services/NubeloSdk.h"
#include "game/services/SessionState.h"
#include "game/services/Tarvex.h"
#include "game/services/TarvexAdsManager.h"

namespace game {

namespace {
// --level N: the run's first game scene plays level N. Once per run, so the scene that
// follows a passed level (or a tester's cheat) plays on from the record.
void PlayLaunchLevel(GameData& data) {
    bool& taken = Session().launchLevelTaken;
    const engine::Application* app = engine::Application::Current();
    if (taken || !app || !app->options().level) return;
    taken = true;
    const int level = *app->options().level;
    if (level > int(data.levelsInfo.size()))
        throw std::runtime_error(
            engine::Format("--level {0} is past the last level ({1})", level, data.levelsInfo.size()));
    data.PlayLevel(level);
}
}  // namespace

// First in the scene, so GameData restores the save record before anything else reads it.
void BuildSpine(engine::Scene& scene) {
    GameDataSettings settings = GameDataSettings::Load(GameDataSettings::DefaultPath());
    LevelTable table = LevelTable::Load(LevelTable::DefaultPath());

    engine::GameObject* dataObject = scene.Create("GameData");
    GameData* data = dataObject->AddComponent<GameData>();
    scene.System<GameServices>().Register(data);
    settings.ApplyTo(*data);
    data->levelsInfo = std::move(table.levelsInfo);
    PlayLaunchLevel(*data);
    dataObject->AddComponent<RunStatsFeed>();  // the run report's view of the progress

    engine::GameObject* services = scene.Create("Tarvex");
    services->AddComponent<NubeloSdk>();
    services->AddComponent<Tarvex>();
    services->AddComponent<TarvexAdsManager>();
    services->AddComponent<HapticManager>();
}

}  // namespace game
