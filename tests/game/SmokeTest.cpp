#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/scene/GameScene.h"
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicles/CarController.h"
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
    EXPECT_GE(game::CivilCarsSpawner::RacerSpawnPositionsTown().size(), 2u);
    EXPECT_GE(game::CivilCarsSpawner::RacerSpawnPositionsSuburbs().size(), 1u);
    EXPECT_GE(game::CivilCarsSpawner::RacerSpawnPositionsDesert().size(), 1u);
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

// Every building beside the roads is solid, on the buildings' layer; a car driven into one stops.
TEST(GameScene, BuildingsStopCars) {
    testing_support::TestWorld world;
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    int buildings = 0;
    for (engine::BoxCollider* box : world.scene().FindAll<engine::BoxCollider>()) {
        if (box->gameObject().name() != "Building") continue;
        ++buildings;
        EXPECT_EQ(box->gameObject().layer(), engine::LayerMask::NameToLayer("Buildings"));
    }
    EXPECT_GT(buildings, 50);

    // Level 1's start faces a crossing; turning right there points the car down a street that
    // ends in a block. Full throttle into it: the car is stopped by the wall, not driven through.
    engine::GameObject* car = world.scene().FindObject("Player Car");
    engine::Input::SetKey(engine::Key::W, true);
    world.RunFor(2.5);
    engine::Input::SetKey(engine::Key::D, true);
    world.RunFor(0.8);
    engine::Input::SetKey(engine::Key::D, false);
    world.RunFor(4.0);
    engine::Input::SetKey(engine::Key::W, false);
    EXPECT_LT(std::fabs(car->GetComponent<game::CarController>()->CurrentSpeed()), 10.0f);
    engine::RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast(car->transform().position() + engine::Vector3(0, 40, 0), engine::Vec3::down, hit,
                                          39.0f, engine::LayerMask::GetMask({"Buildings"})))
        << "the car ended up inside a building";
}
