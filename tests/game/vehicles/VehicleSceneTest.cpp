#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/scene/GameScene.h"
#include "game/vehicles/CarController.h"
#include "support/TestWorld.h"

// Scene 1 puts the player car on the test ground, and it drives.
TEST(VehicleScene, PlayerCarDrivesOnTheTestGround) {
    testing_support::TestWorld world;
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    engine::GameObject* car = world.scene().FindObject("Player Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag(), "Player");
    ASSERT_NE(car->GetComponent<game::CarController>(), nullptr);
    engine::Vector3 start = car->transform().position();
    world.RunFor(10.0);
    EXPECT_GT(engine::Vec3::Distance(start, car->transform().position()), 30.0f);
    EXPECT_GT(car->transform().up().y, 0.9f);
    EXPECT_GT(car->GetComponent<game::CarController>()->CurrentSpeed(), 10.0f);
    EXPECT_EQ(world.log().Count("Error:"), 0);
}
