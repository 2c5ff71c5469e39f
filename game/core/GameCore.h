#pragma once
// Starts a level when the game scene is built (the money shown, the traffic set up, the level's
// start reported with its attempt count) and moves the player on to the next level by reloading
// the scene behind the splash. It also answers the cheat panel's level and colour steps.
#include "engine/event/Connection.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class LevelTraffic;

class GameCore : public engine::Component {
public:
    // The scene's GameCore, or none.
    static GameCore* Instance();

    LevelTraffic* civilCarsSpawner = nullptr;
    bool isLevelLoading = false;
    int colorGamma = 1;  // 1..3

    void Awake() override;
    void OnDestroy() override;

    void StartGame();
    void LoadLevel();
    void StartLevel();
    // The level-passed screen's Continue: the splash, then the scene again for the next level.
    void NextLevel();

    int CheatNextGamma();
    int CheatPreviousGamma();
    void CheatNextLevel();
    void CheatPreviousLevel();

    // The level was completed: its completion is reported and the next one starts at attempt 0.
    void OnLevelEnded();

private:
    engine::Routine LevelLoading();
    engine::Routine MoveToNextLevel();

    bool movingOn_ = false;
    engine::Connection levelEnded_;
};

}  // namespace game
