#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/roads/CityData.h"
#include "game/scene/GameScene.h"
#include "game/vehicles/CarController.h"
#include "support/TestWorld.h"

// Scene 1 puts the player car at level 1's start in the city: it waits there on its brakes and
// drives off down the road when the player holds the throttle.
TEST(VehicleScene, PlayerCarWaitsAtTheLevelStartAndDrivesOnTheThrottle) {
    testing_support::TestWorld world;
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    engine::GameObject* car = world.scene().FindObject("Player Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag(), "Player");
    ASSERT_NE(car->GetComponent<game::CarController>(), nullptr);
    world.Frame();  // the spawner places it before the first frame's steps
    const game::CityData::Placement& start = game::CityData::Shipped().playerStarts[0];
    engine::Vector3 at = car->transform().position();
    EXPECT_NEAR(at.x, start.position.x, 0.01f);
    EXPECT_NEAR(at.z, start.position.z, 0.01f);

    world.RunFor(3.0);  // settles on its springs and stays put
    EXPECT_LT(engine::Vec3::Distance(at, car->transform().position()), 0.5f);

    engine::Input::SetKey(engine::Key::W, true);
    engine::Vector3 before = car->transform().position();
    world.RunFor(6.0);
    engine::Input::SetKey(engine::Key::W, false);
    engine::Vector3 travelled = car->transform().position() - before;
    EXPECT_GT(glm::dot(travelled, start.rotation * engine::Vec3::forward), 30.0f);  // forward, along the road
    EXPECT_GT(car->transform().up().y, 0.9f);
    EXPECT_EQ(world.log().Count("Error:"), 0);
}
