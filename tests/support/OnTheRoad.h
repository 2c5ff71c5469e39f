#pragma once
// The shipped game scene for a test: loaded at a level (with followers earned, the random source
// seeded), and taken from the garage (which slows the game to a tenth) onto the road, as a
// player's PLAY press does.
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/scene/GameScene.h"
#include "game/ui/GameUI.h"
#include "support/TestWorld.h"

namespace testing_support {

// Loads the game scene from a fresh record moved to `level`, the tutorial done past level 1, with
// `followers` team members earned. The scene's first frame has not run yet.
inline void LoadLevel(int level, unsigned seed, int followers = 0) {
    engine::Random::InitState(seed);
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    game::GameData* data = game::GameData::Instance();
    data->SetLevel(level);
    data->SetTutorialStepsCompleted(level == 1 ? 0 : 99);
    if (followers > 0) data->SetTeamUpgrades(followers * data->newTeamMemberLevelsNeeded);
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
}

// Presses PLAY once the garage takes it and waits for the splash screen to clear.
inline void LeaveGarage(TestWorld& world) {
    for (int frame = 0; frame < 600 && engine::Time::timeScale() < 1.0f; ++frame) {
        game::GameUI* ui = world.scene().FindFirst<game::GameUI>();
        if (ui && ui->quitBtn && ui->quitBtn->interactable && ui->quitBtn->gameObject().activeInHierarchy())
            ui->quitBtn->Press();
        world.Frame();
    }
    world.Frames(3);
}

}  // namespace testing_support
