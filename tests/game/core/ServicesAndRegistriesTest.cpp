// The services start-up and the scene systems and session state the subsystems meet through.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/core/GameScreen.h"
#include "game/core/GameServices.h"
#include "game/racers/RacerAI.h"
#include "game/services/NubeloSdk.h"
#include "game/services/Tarvex.h"
#include "game/traffic/BlockingWall.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/RacerChaser.h"
#include "support/TestWorld.h"

namespace {

// GoogleTest builds a new fixture for each TEST_F, so these tests each get their own world. The
// Registries tests declare the world in the test body instead, which lets one of them end a world
// and begin another.
class Services : public ::testing::Test {
protected:
    testing_support::TestWorld world;
};

TEST_F(Services, TheSdkStartsOneFrameAfterTheSceneAndTheFacadeLogsIt) {
    game::Tarvex::Init();
    world.Create("Tarvex")->AddComponent<game::NubeloSdk>();
    // The facade subscribed before the SDK component existed, so its handler is already waiting
    // when the second frame starts the SDK.
    world.Frame();
    EXPECT_FALSE(game::NubeloSdk::IsInitialized());
    world.Frame();
    EXPECT_TRUE(game::NubeloSdk::IsInitialized());
    EXPECT_EQ(world.log().Count("Tarvex : OnNubeloInitialized"), 1);
    game::Tarvex::Init();  // already initialised: no handler
    // The one handler is from the first Init, still subscribed after it ran. A count of 2 would
    // mean the late Init had subscribed again.
    EXPECT_EQ(game::NubeloSdk::onInitialized.Count(), 1);
}

TEST_F(Services, ADisabledFacadeStopsListening) {
    auto* tarvex = world.Create("Tarvex")->AddComponent<game::Tarvex>();
    game::Tarvex::Init();
    tarvex->SetEnabled(false);
    // No frame runs in this test, so the SDK is started by a direct call. It has to come after the
    // disable, because a start before it would reach a facade that is still listening.
    game::NubeloSdk::Initialize();
    EXPECT_EQ(world.log().Count("Tarvex : OnNubeloInitialized"), 0);
}

TEST_F(Services, PreferencesGoThroughTheFacade) {
    // A missing key reads as an empty string or 0, not as an error, so the integer read alone
    // cannot tell a stored 0 from no entry.
    EXPECT_EQ(game::Tarvex::GetPrefStringData("absent"), "");
    EXPECT_EQ(game::Tarvex::GetPrefIntData("absent"), 0);
    game::Tarvex::SavePrefData("launches", 3);
    EXPECT_EQ(game::Tarvex::GetPrefIntData("launches"), 3);
}

TEST(Registries, EachNewSpawnerPublishesItsRacerStartPositions) {
    testing_support::TestWorld world;
    auto make = [&](float x) {
        // The scope stays open until the lambda returns, so the position lists below are filled
        // before the spawner is enabled.
        engine::Scene::ConstructionScope scope(world.scene());
        auto* spawner = world.Create("Spawner")->AddComponent<game::CivilCarsSpawner>();
        // x tells which spawner an entry came from and z tells the entries of one spawner apart: 0
        // and 1 for the town, 2 for the desert. The suburbs list is left empty on purpose.
        spawner->racerSpawnPositionsTown = {{{x, 0, 0}, {1, 0, 0, 0}}, {{x, 0, 1}, {1, 0, 0, 0}}};
        spawner->racerSpawnPositionsDesert = {{{x, 0, 2}, {1, 0, 0, 0}}};
        return spawner;
    };
    make(5.0f);
    ASSERT_EQ(game::CivilCarsSpawner::RacerSpawnPositionsTown().size(), 2u);
    EXPECT_EQ(game::CivilCarsSpawner::RacerSpawnPositionsTown()[1].position.z, 1.0f);
    EXPECT_TRUE(game::CivilCarsSpawner::RacerSpawnPositionsSuburbs().empty());
    // The first spawner is still alive here. The desert list holds 1 entry afterwards, where
    // appending would have given 2.
    make(9.0f);  // the next scene's spawner replaces them
    EXPECT_EQ(game::CivilCarsSpawner::RacerSpawnPositionsTown()[0].position.x, 9.0f);
    EXPECT_EQ(game::CivilCarsSpawner::RacerSpawnPositionsDesert().size(), 1u);
}

// A reload leaves the next scene none of the last one's racers, starts, listeners or judged hit;
// what the game carries across a reload (the model rotation, the tutorial's fork, the SDK) stays.
TEST(Registries, AReloadStartsTheSceneStateAfreshAndKeepsTheSession) {
    using game::RacerAI;
    testing_support::TestWorld world;
    // The builder is empty, so whatever the scene holds after a load comes from the load itself
    // and not from objects the builder made.
    engine::SceneManager::Register(7, "Reloaded", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow(7);
    int handlers = 0;
    RacerAI::AllRacers().push_back(world.Create("Racer")->AddComponent<RacerAI>());
    RacerAI::tutorialRacer() = RacerAI::AllRacers().front();
    game::CivilCarsSpawner::RacerSpawnPositionsTown() = {{{1, 0, 0}, {1, 0, 0, 0}}};
    game::CivilCarsSpawner::RacerSpawnPositionsSuburbs() = {{{2, 0, 0}, {1, 0, 0, 0}}};
    game::CivilCarsSpawner::RacerSpawnPositionsDesert() = {{{3, 0, 0}, {1, 0, 0, 0}}};
    // All four events share one counter, so a single listener that outlives the reload makes it
    // non-zero when they are raised below.
    RacerAI::OnRacerDie.Add([&](RacerAI*) { ++handlers; });
    game::RacerChaser::OnChaseStarted.Add([&] { ++handlers; });
    game::RacerChaser::OnChaseEnded.Add([&] { ++handlers; });
    game::BlockingWall::OnChangeArea.Add([&](game::AreaType) { ++handlers; });
    game::GameUI::HitMultiplier() = 5;
    RacerAI::meshIndex() = 2;
    RacerAI::isInTutorial() = true;
    game::NubeloSdk::Initialize();

    engine::SceneManager::LoadSceneNow(7);
    EXPECT_TRUE(RacerAI::AllRacers().empty());
    EXPECT_FALSE(RacerAI::tutorialRacer());
    EXPECT_TRUE(game::CivilCarsSpawner::RacerSpawnPositionsTown().empty());
    EXPECT_TRUE(game::CivilCarsSpawner::RacerSpawnPositionsSuburbs().empty());
    EXPECT_TRUE(game::CivilCarsSpawner::RacerSpawnPositionsDesert().empty());
    RacerAI::OnRacerDie.Raise(nullptr);
    game::RacerChaser::OnChaseStarted.Raise();
    game::RacerChaser::OnChaseEnded.Raise();
    game::BlockingWall::OnChangeArea.Raise(game::AreaType::Town);
    EXPECT_EQ(handlers, 0);
    EXPECT_EQ(game::GameUI::HitMultiplier(), 0);
    EXPECT_EQ(RacerAI::meshIndex(), 2);
    EXPECT_TRUE(RacerAI::isInTutorial());
    EXPECT_TRUE(game::NubeloSdk::IsInitialized());
    engine::SceneManager::ClearRegistry();
}

// A test world is a new run of the game: nothing an earlier one carried across reloads is left.
TEST(Registries, EachTestWorldStartsANewSession) {
    using game::RacerAI;
    {
        testing_support::TestWorld world;
        RacerAI::meshIndex() = 2;
        RacerAI::isInTutorial() = true;
        game::NubeloSdk::Initialize();
        game::Tarvex::LevelStarted(1, 0);
        game::NubeloSdk::onInitialized.Add([] {});
    }
    // The first world is destroyed at the brace above, before this one is built. No frame runs
    // before the checks, so the session state must already be reset once the constructor returns.
    testing_support::TestWorld world;
    EXPECT_EQ(RacerAI::meshIndex(), 0);
    EXPECT_FALSE(RacerAI::isInTutorial());
    EXPECT_FALSE(game::NubeloSdk::IsInitialized());
    EXPECT_TRUE(game::Tarvex::PendingDesignEvents().empty());
    EXPECT_TRUE(game::NubeloSdk::onInitialized.Empty());
}

// The scene's services: what the builder registered, otherwise the first active one of the
// scene (an interface too), remembered until it is freed; none without one or without a scene.
class Keeper : public engine::Component {};
// Deriving from both bases lets the test find a component by its interface type. The overrides are
// empty because the test only looks the screen up and never calls it.
class Screen : public engine::Component, public game::GameScreen {
public:
    void UpdateMoneyBars(bool) override {}
    void ShowSplashScreen(bool) override {}
    void UpdateFocusProgressBar(float) override {}
};

TEST(Registries, ServicesAreRegisteredOrFoundAndForgottenWhenFreed) {
    using game::GameServices;
    testing_support::TestWorld world;
    // A failed lookup is not remembered: the same call finds a keeper further down, once an active
    // one exists.
    EXPECT_EQ(GameServices::Lookup<Keeper>(), nullptr);
    engine::GameObject* hidden = world.Create("Hidden");
    auto* inactive = hidden->AddComponent<Keeper>();
    hidden->SetActive(false);
    EXPECT_EQ(GameServices::Lookup<Keeper>(), nullptr);
    auto* shown = world.Create("Shown")->AddComponent<Keeper>();
    EXPECT_EQ(GameServices::Lookup<Keeper>(), shown);
    auto* later = world.Create("Later")->AddComponent<Keeper>();
    EXPECT_EQ(GameServices::Lookup<Keeper>(), shown);  // remembered
    engine::Destroy(shown);
    world.Frame();
    EXPECT_EQ(GameServices::Lookup<Keeper>(), later);  // the freed one is looked for again
    // Registering replaces the remembered keeper and accepts an inactive one, which the search
    // above passed over.
    GameServices::Current()->Register(inactive);
    EXPECT_EQ(GameServices::Lookup<Keeper>(), inactive);  // the builder's word stands
    GameServices::Current()->Forget(later);               // not the one known: nothing changes
    EXPECT_EQ(GameServices::Current()->Known<Keeper>(), inactive);
    GameServices::Current()->Forget(inactive);
    // Known reports only what is held and does not search. Lookup would not do for this check,
    // since the later keeper is still active in the scene and could be found again.
    EXPECT_EQ(GameServices::Current()->Known<Keeper>(), nullptr);

    auto* screen = world.Create("Screen")->AddComponent<Screen>();
    // The comparison converts the Screen pointer to its GameScreen base, so it holds even where
    // that base lies at another address within the object.
    EXPECT_EQ(GameServices::Lookup<game::GameScreen>(), screen);
    engine::SceneManager::UnloadActiveScene();
    EXPECT_EQ(GameServices::Lookup<game::GameScreen>(), nullptr);
}

}  // namespace
