/*
 * Runs the level's start and end around the saved record in GameData. Awake sets up the traffic,
 * reports the attempt and then listens for OnEndLevel, which clears the attempt count. Moving on,
 * by Continue or by a cheat, reloads the game scene.
 */
#include "game/core/GameCore.h"

#include <stdexcept>

#include "engine/scene/SceneManager.h"
#include "game/core/GameData.h"
#include "game/core/GameScreen.h"
#include "game/core/GameServices.h"
#include "game/core/LevelTraffic.h"
#include "game/services/HapticManager.h"
#include "game/services/Tarvex.h"

namespace game {

namespace {
// The game scene is scene 1 of the build.
constexpr int kGameScene = 1;

// Instance() restores the record if that has not happened yet, so callers see stored values, not
// defaults.
GameData& Data() {
    GameData* data = GameData::Instance();
    if (!data) throw std::runtime_error("GameCore : the scene has no GameData");
    return *data;
}
}  // namespace

GameCore* GameCore::Instance() {
    return GameServices::Lookup<GameCore>();
}

void GameCore::Awake() {
    StartGame();
}

void GameCore::OnDestroy() {
    levelEnded_.Disconnect();
}

void GameCore::StartGame() {
    if (GameScreen* ui = GameServices::Lookup<GameScreen>()) ui->UpdateMoneyBars(false);
    LoadLevel();
    StartLevel();
    levelEnded_ = Data().OnEndLevel.Connect(this, &GameCore::OnLevelEnded);
}

// The flag is raised inside the routine and drops a frame later; a call in between is ignored, so
// the traffic is not initialized twice.
void GameCore::LoadLevel() {
    if (isLevelLoading) return;
    StartRoutine(LevelLoading());
}

engine::Routine GameCore::LevelLoading() {
    isLevelLoading = true;
    if (civilCarsSpawner) civilCarsSpawner->Initialize();
    co_await engine::Wait::NextFrame();
    isLevelLoading = false;
}

// Reports the count before raising it: a first try is reported as 0 and stores 1, the next start
// reports 1.
void GameCore::StartLevel() {
    GameData& data = Data();
    const int level = data.Level();
    const int attempt = data.Attempt();
    Tarvex::LevelStarted(level, attempt);
    data.SetAttempt(GameData::SaturatingAdd(attempt, 1));  // a stored count at the top stays there
}

// GameData has already advanced the level and saved it when this runs, so the zero belongs to the
// new level.
void GameCore::OnLevelEnded() {
    Data().SetAttempt(0);
    Tarvex::LevelCompleted();
}

void GameCore::NextLevel() {
    // Nothing here clears the flag, as the scene load ends this move.
    if (movingOn_) return;  // a second press while the splash plays
    StartRoutine(MoveToNextLevel());
}

engine::Routine GameCore::MoveToNextLevel() {
    movingOn_ = true;
    if (GameScreen* ui = GameServices::Lookup<GameScreen>()) ui->ShowSplashScreen(false);
    HapticManager::HapticMedium();
    co_await engine::Wait::Seconds(1.0f);
    engine::SceneManager::LoadScene(kGameScene);
}

int GameCore::CheatNextGamma() {
    colorGamma = std::min(colorGamma + 1, 3);
    return colorGamma;
}

int GameCore::CheatPreviousGamma() {
    colorGamma = std::max(colorGamma - 1, 1);
    return colorGamma;
}

void GameCore::CheatNextLevel() {
    GameData& data = Data();
    // Past the last row of the level table the game goes round to level 1, as play does.
    int next = data.Level() + 1;
    // With 20 rows, level 20 gives 21, which becomes 1.
    if (next > int(data.levelsInfo.size())) next = 1;
    data.SetLevelProgress(0);
    data.SetLevel(next);
    engine::SceneManager::LoadScene(kGameScene);
}

void GameCore::CheatPreviousLevel() {
    GameData& data = Data();
    // Progress goes first because SetLevelProgress looks up the current level's row and throws
    // when there is none; from level 1 the next line briefly sets level 0.
    data.SetLevelProgress(0);
    data.SetLevel(data.Level() - 1);
    if (data.Level() <= 0) data.SetLevel(1);
    engine::SceneManager::LoadScene(kGameScene);
}

}  // namespace game
