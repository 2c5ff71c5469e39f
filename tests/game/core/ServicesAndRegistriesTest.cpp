// The services start-up and the class-wide members the subsystems meet through.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/services/NubeloSdk.h"
#include "game/services/Tarvex.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "support/TestWorld.h"

namespace {

class Services : public ::testing::Test {
protected:
    void SetUp() override { game::NubeloSdk::ResetForTests(); }
    void TearDown() override { game::NubeloSdk::ResetForTests(); }
    testing_support::TestWorld world;
};

TEST_F(Services, TheSdkStartsOneFrameAfterTheSceneAndTheFacadeLogsIt) {
    game::Tarvex::Init();
    world.Create("Tarvex")->AddComponent<game::NubeloSdk>();
    world.Frame();
    EXPECT_FALSE(game::NubeloSdk::IsInitialized());
    world.Frame();
    EXPECT_TRUE(game::NubeloSdk::IsInitialized());
    EXPECT_EQ(world.log().Count("Tarvex : OnNubeloInitialized"), 1);
    game::Tarvex::Init();  // already initialised: no handler
    EXPECT_EQ(game::NubeloSdk::OnInitialized.Count(), 1);
}

TEST_F(Services, ADisabledFacadeStopsListening) {
    auto* tarvex = world.Create("Tarvex")->AddComponent<game::Tarvex>();
    game::Tarvex::Init();
    tarvex->SetEnabled(false);
    game::NubeloSdk::Initialize();
    EXPECT_EQ(world.log().Count("Tarvex : OnNubeloInitialized"), 0);
}

TEST_F(Services, PreferencesGoThroughTheFacade) {
    EXPECT_EQ(game::Tarvex::GetPrefStringData("absent"), "");
    EXPECT_EQ(game::Tarvex::GetPrefIntData("absent"), 0);
    game::Tarvex::SavePrefData("launches", 3);
    EXPECT_EQ(game::Tarvex::GetPrefIntData("launches"), 3);
}

TEST(Registries, EachNewSpawnerPublishesItsRacerStartPositions) {
    testing_support::TestWorld world;
    auto make = [&](float x) {
        engine::Scene::ConstructionScope scope(world.scene());
        auto* spawner = world.Create("Spawner")->AddComponent<game::CivilCarsSpawner>();
        spawner->racerSpawnPositionsTown = {{{x, 0, 0}, {1, 0, 0, 0}}, {{x, 0, 1}, {1, 0, 0, 0}}};
        spawner->racerSpawnPositionsDesert = {{{x, 0, 2}, {1, 0, 0, 0}}};
        return spawner;
    };
    make(5.0f);
    ASSERT_EQ(game::CivilCarsSpawner::RacerSpawnPositionsTown.size(), 2u);
    EXPECT_EQ(game::CivilCarsSpawner::RacerSpawnPositionsTown[1].position.z, 1.0f);
    EXPECT_TRUE(game::CivilCarsSpawner::RacerSpawnPositionsSuburbs.empty());
    make(9.0f);  // the next scene's spawner replaces them
    EXPECT_EQ(game::CivilCarsSpawner::RacerSpawnPositionsTown[0].position.x, 9.0f);
    EXPECT_EQ(game::CivilCarsSpawner::RacerSpawnPositionsDesert.size(), 1u);
}

}  // namespace
