// Scene 1 run as `carchase --headless --seconds 2 --data-dir DIR` runs it: the first run writes
// the save file, a later run restores what the file holds.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonUtility.h"
#include "game/core/GameData.h"
#include "game/scene/GameScene.h"
#include "game/services/NubeloSdk.h"
#include "support/TestWorld.h"

namespace {

// One headless run of the game scene, two seconds of game time, in `dir`.
int RunGame(const std::string& dir) {
    engine::LaunchOptions options;
    options.headless = true;
    options.seconds = 2.0;
    options.dataDir = dir;
    int code;
    {
        engine::Application app(options);
        game::RegisterScenes();
        code = app.Run(game::kGameSceneIndex);
        engine::SceneManager::UnloadActiveScene();
    }
    return code;
}

TEST(SpineScene, AFirstRunWritesTheSaveAndALaterRunRestoresIt) {
    testing_support::TempDir dir;
    testing_support::LogCapture log;
    const std::string save = dir.path() + "/data/USER_DATA.json";

    ASSERT_EQ(RunGame(dir.path()), 0);
    auto first = engine::File::ReadAllText(save);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(engine::JsonUtility::FromJson<game::UserData>(*first).level, 1);
    EXPECT_EQ(log.Count("Tarvex : OnNubeloInitialized"), 1);

    std::ofstream(save) << R"({"dataVersion":1,"level":4,"levelProgress":2,"money":1600,"speedUpgrades":4,)"
                           R"("teamUpgrades":2,"tutorialStepsCompleted":3})";
    ASSERT_EQ(RunGame(dir.path()), 0);
    // The restored record was written back whole: every key is there again.
    const std::string text = engine::File::ReadAllText(save).value();
    EXPECT_NE(text.find("\"questionIndexObstacle\":0"), std::string::npos) << text;
    auto onDisk = engine::JsonUtility::FromJson<game::UserData>(text);
    EXPECT_EQ(onDisk.level, 4);
    EXPECT_EQ(onDisk.levelProgress, 2);
    EXPECT_EQ(onDisk.money, 1600);
    EXPECT_EQ(onDisk.speedUpgrades, 4);
    EXPECT_EQ(onDisk.teamUpgrades, 2);
    EXPECT_EQ(onDisk.tutorialStepsCompleted, 3);
    EXPECT_EQ(log.Count("Tarvex : OnNubeloInitialized"), 1);  // the SDK starts once per process
    EXPECT_EQ(log.Count("Error:"), 0);
}

// GameData is built first, so it has restored before any other component of the scene wakes.
TEST(SpineScene, GameDataIsTheFirstComponentOfTheScene) {
    testing_support::TestWorld world;
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    auto* first = world.scene().FindFirst<engine::Component>();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<game::GameData*>(first), nullptr) << first->ClassName();
    EXPECT_TRUE(game::GameData::Instance()->restored());
}

}  // namespace
