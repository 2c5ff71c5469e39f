// The bot plays the whole game from a fresh data folder: it hunts the racers along the roads,
// wrecks them with well-timed hits and presses on to the next level, with nothing logged amiss;
// the same seed plays the same game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "game/core/GameData.h"
#include "game/scene/GameScene.h"
#include "support/TestWorld.h"

namespace {

struct Played {
    int level = 0;
    std::string save;
    std::string events;
    int errors = 0;
};

Played Play(double seconds, unsigned seed, const std::string& save = "") {
    engine::LaunchOptions options;
    options.autopilot = true;
    options.headless = true;
    testing_support::TestWorld world(options);
    if (!save.empty()) {
        engine::File::CreateDirectories(world.dataDir() + "/data");
        engine::File::WriteAllText(world.dataDir() + "/data/USER_DATA.json", save);
    }
    engine::Random::InitState(seed);
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    world.RunFor(seconds);
    Played p;
    p.level = game::GameData::Instance()->Level();
    p.save = engine::File::ReadAllText(world.dataDir() + "/data/USER_DATA.json").value_or("");
    p.events = engine::File::ReadAllText(world.dataDir() + "/analytics/events.jsonl").value_or("");
    p.errors = world.log().Count("Error:") + world.log().Count("Warning:");
    return p;
}

}  // namespace

TEST(Autopilot, PlaysFromAFreshStartPastTheFirstLevelAndTheSameSeedPlaysTheSameGame) {
    const Played first = Play(240.0, 1);
    EXPECT_GE(first.level, 2);
    EXPECT_NE(first.events.find("\"level_started_1_attempt_0\""), std::string::npos);
    EXPECT_NE(first.events.find("\"level_completed\""), std::string::npos);
    EXPECT_EQ(first.errors, 0);
    const Played again = Play(240.0, 1);
    EXPECT_EQ(again.save, first.save);
}

// Past the tutorial a level starts in the garage: the bot buys what it can pay for and plays.
TEST(Autopilot, BuysAnUpgradeInTheGarageAndPlaysOn) {
    const Played p = Play(240.0, 2, R"({"dataVersion":1,"level":2,"money":250,"tutorialStepsCompleted":3})");
    const nlohmann::json save = nlohmann::json::parse(p.save);
    EXPECT_GE(save.value("speedUpgrades", 0) + save.value("hpUpgrades", 0) + save.value("teamUpgrades", 0), 1)
        << p.save;
    EXPECT_GE(p.level, 3);
    EXPECT_EQ(p.errors, 0);
}

// The garage lesson still pending with money short of every price: nothing to buy, and Play
// open all the same, so the bot goes on to the road.
TEST(Autopilot, LeavesTheFirstGarageWithMoneyShortOfEveryPrice) {
    const Played p = Play(240.0, 2, R"({"dataVersion":1,"level":2,"money":50,"tutorialStepsCompleted":2})");
    const nlohmann::json save = nlohmann::json::parse(p.save);
    EXPECT_EQ(save.value("tutorialStepsCompleted", 0), 3) << p.save;
    EXPECT_GE(p.level, 3);
    EXPECT_EQ(p.errors, 0);
}
