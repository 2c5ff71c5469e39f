#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/scene/GameScene.h"
#include "support/TestWorld.h"

// Scene 1 builds and runs a few frames without an error line.
TEST(GameScene, BuildsAndRuns) {
    testing_support::TestWorld world;
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    world.Frames(30);
    EXPECT_EQ(world.log().Count("Error:"), 0);
}
