// The level analytics through the facade, written by the embedded SDK to the data folder's
// events file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "game/services/NubeloSdk.h"
#include "game/services/Tarvex.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

class LevelAnalytics : public ::testing::Test {
protected:
    void SetUp() override { engine::Analytics::Reset(); }

    // The scene's services object; the SDK initialises one frame after the first frame.
    void StartServices() {
        auto* services = world.Create("Tarvex");
        services->AddComponent<game::NubeloSdk>();
        services->AddComponent<game::Tarvex>();
        game::Tarvex::Init();  // as GameData does when it is enabled
    }

    std::vector<json> Events() const {
        std::vector<json> out;
        std::ifstream in(world.dataDir() + "/analytics/events.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    static json Design(const std::string& name) { return {{"event", "design"}, {"name", name}, {"value", 0.0}}; }
    static json Started(int level) { return {{"event", "level_started"}, {"level", level}}; }

    testing_support::TestWorld world;
};

TEST_F(LevelAnalytics, ALevelStartedBeforeTheSdkIsReadyIsSentOnceWhenItIs) {
    StartServices();
    game::Tarvex::LevelStarted(3, 0);
    EXPECT_EQ(Events(), std::vector<json>{Started(3)});  // the default event goes at once

    world.Frames(2);
    ASSERT_TRUE(game::NubeloSdk::IsInitialized());
    EXPECT_EQ(Events(), (std::vector<json>{Started(3), Design("level_started_3_attempt_0")}));

    game::Tarvex::LevelStarted(3, 1);  // the next start of the same level, with the SDK ready
    game::Tarvex::Init();              // the next scene's GameData: nothing is sent twice
    world.Frames(2);
    EXPECT_EQ(Events(), (std::vector<json>{Started(3), Design("level_started_3_attempt_0"),
                                           Design("level_started_3_attempt_1"), Started(3)}));
    EXPECT_TRUE(game::Tarvex::PendingDesignEvents().empty());
}

TEST_F(LevelAnalytics, WaitingDesignEventsKeepTheirOrderAndGoBeforeNewerOnes) {
    game::Tarvex::LevelStarted(1, 4);
    game::Tarvex::LevelCompleted();
    game::Tarvex::LevelFailed();
    EXPECT_EQ(game::Tarvex::PendingDesignEvents(),
              (std::vector<std::string>{"level_started_1_attempt_4", "level_completed", "level_failed"}));
    // Nobody listened for the initialisation (no GameData yet): the next event sends them first.
    game::NubeloSdk::Initialize();
    game::Tarvex::LevelStarted(2, 0);
    EXPECT_EQ(Events(), (std::vector<json>{Started(1),
                                           {{"event", "level_completed"}},
                                           {{"event", "level_failed"}},
                                           Design("level_started_1_attempt_4"),
                                           Design("level_completed"),
                                           Design("level_failed"),
                                           Design("level_started_2_attempt_0"),
                                           Started(2)}));
}

TEST_F(LevelAnalytics, AnUnwritableFolderCostsOneErrorLineAndPlayGoesOn) {
    std::ofstream(world.dataDir() + "/analytics") << "a file where the folder should be";
    game::NubeloSdk::Initialize();
    game::Tarvex::LevelStarted(1, 0);
    game::Tarvex::LevelCompleted();
    EXPECT_EQ(world.log().Count("Error: LocalAnalytics : events are not kept"), 1);
    EXPECT_EQ(world.log().Count("Error:"), 1);

    std::remove((world.dataDir() + "/analytics").c_str());  // writable again: kept again
    game::Tarvex::LevelFailed();
    EXPECT_EQ(Events(), (std::vector<json>{Design("level_failed"), {{"event", "level_failed"}}}));
}

}  // namespace
