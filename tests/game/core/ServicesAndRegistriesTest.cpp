// The services start-up and the class-wide members the subsystems meet through.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/core/ClassWideState.h"
#include "game/racers/RacerAI.h"
#include "game/services/NubeloSdk.h"
#include "game/services/Tarvex.h"
#include "game/traffic/BlockingWall.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/RacerChaser.h"
#include "support/TestWorld.h"

namespace {

// Class-wide members outlive any one test, so they are reset on both sides of each. The world is
// built before SetUp and destroyed after TearDown, so both resets run while it is alive.
class Services : public ::testing::Test {
protected:
    void SetUp() override { game::ClassWideState::ResetAll(); }
    void TearDown() override { game::ClassWideState::ResetAll(); }
    testing_support::TestWorld world;
};

// The facade subscribes before the SDK component exists, so its handler is already waiting when
// the SDK starts. The first frame leaves the SDK uninitialised and the second starts it, which
// gives exactly one log line.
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

// Initialize is called directly here, with no frame run. The event comes after the subscription
// and the disabling, so a count of 0 shows that disabling silences the handler Init had set up.
TEST_F(Services, ADisabledFacadeStopsListening) {
    auto* tarvex = world.Create("Tarvex")->AddComponent<game::Tarvex>();
    game::Tarvex::Init();
    tarvex->SetEnabled(false);
    game::NubeloSdk::Initialize();
    EXPECT_EQ(world.log().Count("Tarvex : OnNubeloInitialized"), 0);
}

TEST_F(Services, PreferencesGoThroughTheFacade) {
    EXPECT_EQ(game::Tarvex::GetPrefStringData("absent"), "");
    // A key that was never saved reads as 0, so callers cannot tell it from a stored 0.
    EXPECT_EQ(game::Tarvex::GetPrefIntData("absent"), 0);
    game::Tarvex::SavePrefData("launches", 3);
    EXPECT_EQ(game::Tarvex::GetPrefIntData("launches"), 3);
}

TEST(Registries, EachNewSpawnerPublishesItsRacerStartPositions) {
    testing_support::TestWorld world;
    // The scope is the first local, so it closes last, when the lambda returns. The position lists
    // are therefore filled before construction ends, and the spawner can publish them although
    // they are assigned after AddComponent.
    auto make = [&](float x) {
        engine::Scene::ConstructionScope scope(world.scene());
        auto* spawner = world.Create("Spawner")->AddComponent<game::CivilCarsSpawner>();
        spawner->racerSpawnPositionsTown = {{{x, 0, 0}, {1, 0, 0, 0}}, {{x, 0, 1}, {1, 0, 0, 0}}};
        spawner->racerSpawnPositionsDesert = {{{x, 0, 2}, {1, 0, 0, 0}}};
        return spawner;
    };
    make(5.0f);
    ASSERT_EQ(game::CivilCarsSpawner::RacerSpawnPositionsTown.size(), 2u);
    // The two town entries differ in z, 0 and 1, so reading 1 at index 1 shows that their order is
    // kept.
    EXPECT_EQ(game::CivilCarsSpawner::RacerSpawnPositionsTown[1].position.z, 1.0f);
    EXPECT_TRUE(game::CivilCarsSpawner::RacerSpawnPositionsSuburbs.empty());
    make(9.0f);  // the next scene's spawner replaces them
    EXPECT_EQ(game::CivilCarsSpawner::RacerSpawnPositionsTown[0].position.x, 9.0f);
    // Still one desert entry after two spawners: the lists are replaced, since appending would
    // give 2.
    EXPECT_EQ(game::CivilCarsSpawner::RacerSpawnPositionsDesert.size(), 1u);
}

// A scene's unload takes what its objects filled with it; what the game carries across a reload
// stays until a full reset (every test fixture's).
TEST(Registries, ASceneUnloadClearsTheSceneStateAndAFullResetClearsTheRest) {
    using game::RacerAI;
    // This test has no fixture, so it must clear whatever earlier tests left behind.
    game::ClassWideState::ResetAll();
    game::ClassWideState::ResetSceneOnEveryUnload();
    game::ClassWideState::ResetSceneOnEveryUnload();  // hooked once
    // The counter lives outside the block because the handlers capture it by reference and the
    // events are raised after the world has gone.
    int handlers = 0;
    {
        testing_support::TestWorld world;
        // The list refers to a component that the scene owns, so an entry left after the unload
        // would refer to a destroyed racer.
        RacerAI::AllRacers.push_back(world.Create("Racer")->AddComponent<RacerAI>());
        game::CivilCarsSpawner::RacerSpawnPositionsTown = {{{1, 0, 0}, {1, 0, 0, 0}}};
        game::CivilCarsSpawner::RacerSpawnPositionsSuburbs = {{{2, 0, 0}, {1, 0, 0, 0}}};
        game::CivilCarsSpawner::RacerSpawnPositionsDesert = {{{3, 0, 0}, {1, 0, 0, 0}}};
        RacerAI::OnRacerDie.Add([&](RacerAI*) { ++handlers; });
        game::RacerChaser::OnChaseStarted.Add([&] { ++handlers; });
        game::RacerChaser::OnChaseEnded.Add([&] { ++handlers; });
        game::BlockingWall::OnChangeArea.Add([&](game::AreaType) { ++handlers; });
        // The values from here to the end of the block are the ones that must outlive the scene.
        RacerAI::meshIndex = 2;
        RacerAI::isInTutorial = true;
        game::GameUI::HitMultiplier = 5;
        game::NubeloSdk::Initialize();
    }  // the world's scene is unloaded here

    EXPECT_TRUE(RacerAI::AllRacers.empty());
    EXPECT_TRUE(game::CivilCarsSpawner::RacerSpawnPositionsTown.empty());
    EXPECT_TRUE(game::CivilCarsSpawner::RacerSpawnPositionsSuburbs.empty());
    EXPECT_TRUE(game::CivilCarsSpawner::RacerSpawnPositionsDesert.empty());
    // Each of the four handlers would add one to the counter if it had survived, so a total of 0
    // proves that all four events were emptied. The null racer is harmless to this handler, which
    // ignores its argument.
    RacerAI::OnRacerDie.Raise(nullptr);
    game::RacerChaser::OnChaseStarted.Raise();
    game::RacerChaser::OnChaseEnded.Raise();
    game::BlockingWall::OnChangeArea.Raise(game::AreaType::Town);
    EXPECT_EQ(handlers, 0);
    EXPECT_EQ(RacerAI::meshIndex, 2);
    EXPECT_TRUE(RacerAI::isInTutorial);
    EXPECT_EQ(game::GameUI::HitMultiplier, 5);
    EXPECT_TRUE(game::NubeloSdk::IsInitialized());

    // The full reset also takes the values that the unload kept: the mesh index goes from 2 to 0
    // and the multiplier from 5 to 0.
    game::ClassWideState::ResetAll();
    EXPECT_EQ(RacerAI::meshIndex, 0);
    EXPECT_FALSE(RacerAI::isInTutorial);
    EXPECT_EQ(game::GameUI::HitMultiplier, 0);
    EXPECT_FALSE(game::NubeloSdk::IsInitialized());
}

}  // namespace
