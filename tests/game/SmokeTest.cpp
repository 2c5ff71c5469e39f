#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/scene/GameScene.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/SignalLamp.h"
#include "game/roads/RoadPoint.h"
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

// The signals at the city's crossings show their entry's go flag as the cycle turns.
TEST(GameScene, SignalLampsFollowTheirCrossingsCycle) {
    testing_support::TestWorld world;
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    std::vector<game::SignalLamp*> lamps = world.scene().FindAll<game::SignalLamp>();
    ASSERT_FALSE(lamps.empty());
    auto lit = [](game::SignalLamp* lamp, const char* name) {
        auto* r = lamp->transform().Find(name)->gameObject().GetComponent<engine::MeshRenderer>();
        return r->color.x + r->color.y > 1.0f;  // a lit lamp is bright
    };
    world.RunFor(1.0);
    for (game::SignalLamp* lamp : lamps) EXPECT_EQ(lit(lamp, "Green Lamp"), lamp->point->go);
    int greenBefore = 0;
    for (game::SignalLamp* lamp : lamps) greenBefore += lit(lamp, "Green Lamp");
    world.RunFor(5.0);  // the other axis has the right of way now
    int greenAfter = 0;
    for (game::SignalLamp* lamp : lamps) {
        EXPECT_EQ(lit(lamp, "Green Lamp"), lamp->point->go);
        EXPECT_NE(lit(lamp, "Red Lamp"), lamp->point->go);
        greenAfter += lit(lamp, "Green Lamp");
    }
    EXPECT_GT(greenBefore, 0);
    EXPECT_GT(greenAfter, 0);
    EXPECT_EQ(greenBefore + greenAfter, int(lamps.size()));  // each signal was green in one phase of the two
}
