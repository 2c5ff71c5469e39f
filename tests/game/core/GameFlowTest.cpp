// The level's start and the way on: attempts, the reload behind the splash, the cheat steps.
#include <gtest/gtest.h>

#include "GameDataFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameCore.h"
#include "game/services/Tarvex.h"

namespace {

class GameFlow : public GameDataFixture {
protected:
    game::GameCore* MakeCore() {
        engine::Scene::ConstructionScope scope(world.scene());
        return world.Create("Game Core")->AddComponent<game::GameCore>();
    }
    // A stand-in scene 1 that builds what a level needs here: the data, then the flow.
    void RegisterLevelScene() {
        engine::SceneManager::Register(1, "Level", [this](engine::Scene&) {
            MakeGameData();
            core = MakeCore();
            ++loads;
        });
    }
    game::GameCore* core = nullptr;
    int loads = 0;
};

TEST_F(GameFlow, EachStartOfALevelCountsAnAttemptAndPassingItStartsTheNextAtZero) {
    RegisterLevelScene();
    engine::SceneManager::LoadSceneNow(1);
    game::GameData* data = game::GameData::Instance();
    EXPECT_EQ(data->Attempt(), 1);  // reported as attempt 0
    EXPECT_EQ(game::Tarvex::PendingDesignEvents().back(), "level_started_1_attempt_0");

    core->CheatPreviousLevel();  // a reload without passing: the count goes on, level 1 stays
    world.Frame();
    data = game::GameData::Instance();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(data->Level(), 1);
    EXPECT_EQ(data->Attempt(), 2);
    EXPECT_EQ(game::Tarvex::PendingDesignEvents().back(), "level_started_1_attempt_1");

    data->SetLevelProgress(1);  // the level's one racer: passed
    EXPECT_EQ(data->Level(), 2);
    EXPECT_EQ(data->Attempt(), 0);
    EXPECT_EQ(game::Tarvex::PendingDesignEvents().back(), "level_completed");

    core->NextLevel();
    core->NextLevel();  // a second press while the splash plays changes nothing
    world.RunFor(0.9);
    EXPECT_EQ(loads, 2);
    world.RunFor(0.2);  // one second of game time, then the scene again
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(game::GameData::Instance()->Level(), 2);
    EXPECT_EQ(game::Tarvex::PendingDesignEvents().back(), "level_started_2_attempt_0");
}

TEST_F(GameFlow, AnAttemptCountAtTheTopOfThe32BitRangeStaysThere) {
    WriteSave(R"({"level":1,"attempt":2147483647})");
    RegisterLevelScene();
    engine::SceneManager::LoadSceneNow(1);
    EXPECT_EQ(game::GameData::Instance()->Attempt(), 2147483647);
    EXPECT_EQ(game::Tarvex::PendingDesignEvents().back(), "level_started_1_attempt_2147483647");
    EXPECT_EQ(ReadRecord().attempt, 2147483647);
}

TEST_F(GameFlow, CheatStepsClampTheGammaAndGoRoundTheLevelTable) {
    RegisterLevelScene();
    engine::SceneManager::LoadSceneNow(1);
    EXPECT_EQ(core->CheatNextGamma(), 2);
    EXPECT_EQ(core->CheatNextGamma(), 3);
    EXPECT_EQ(core->CheatNextGamma(), 3);
    EXPECT_EQ(core->CheatPreviousGamma(), 2);
    EXPECT_EQ(core->CheatPreviousGamma(), 1);
    EXPECT_EQ(core->CheatPreviousGamma(), 1);

    game::GameData::Instance()->SetLevel(3);  // the last row
    core->CheatNextLevel();
    world.Frame();
    EXPECT_EQ(game::GameData::Instance()->Level(), 1);
    game::GameData::Instance()->SetLevelProgress(0);
    core->CheatNextLevel();
    world.Frame();
    EXPECT_EQ(game::GameData::Instance()->Level(), 2);
    EXPECT_EQ(game::GameData::Instance()->LevelProgress(), 0);
    EXPECT_EQ(loads, 3);
}

}  // namespace
