#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/scene/GameScene.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "support/TestWorld.h"

// Scene 1 builds and runs a few frames without an error line.
TEST(GameScene, BuildsAndRuns) {
    testing_support::TestWorld world;
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    world.Frames(30);
    EXPECT_EQ(world.log().Count("Error:"), 0);
}

// The city publishes each district's racer starts through the traffic spawner as scene 1 is built.
TEST(GameScene, PublishesTheRacerStartsOfEveryDistrict) {
    testing_support::TestWorld world;
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    EXPECT_GE(game::CivilCarsSpawner::RacerSpawnPositionsTown.size(), 2u);
    EXPECT_GE(game::CivilCarsSpawner::RacerSpawnPositionsSuburbs.size(), 1u);
    EXPECT_GE(game::CivilCarsSpawner::RacerSpawnPositionsDesert.size(), 1u);
}
