// The whole loop in a small world: the pursuit car (with one follower) drives up to a parked
// racer, locks onto it, and three hits timed at the best segment wreck it, through the HUD the
// game builds.
#include <gtest/gtest.h>

#include "ChaseFixture.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/scene/GameScene.h"
#include "game/ui/HitButton.h"
#include "game/ui/UiColors.h"
#include "game/vehicles/FollowerCar.h"
#include "game/vehicles/TeamHandler.h"

using namespace chase_testing;

TEST_F(ChaseFixture, DrivingUpToARacerAndHittingItThreeTimesWrecksItAndPassesTheLevel) {
    data->levelsInfo = {{30, 1, game::AreaType::Town}, {30, 2, game::AreaType::Town}};
    data->SetTeamUpgrades(data->newTeamMemberLevelsNeeded);  // one follower earned
    game::RacerAI* racer = MakeRacer(game::AreaType::Town, "Racer");
    MakePlayer(Vector3(0.0f, 0.0f, -70.0f));
    game::GameUI* ui = nullptr;
    {
        engine::Scene::ConstructionScope scope(world.scene());
        auto* team = player->gameObject().AddComponent<game::TeamHandler>();
        engine::GameObject* slot = world.Create("Slot", &player->transform());
        slot->transform().SetLocalPosition(Vector3(3.0f, 0.0f, -5.0f));
        team->teamPositions = {&slot->transform()};
        team->teamPrefabs = {engine::Prefab("Follower", [](engine::Scene& scene) {
            engine::GameObject* root = scene.Create("Follower");
            scene.Create("Follower Model", &root->transform());
            root->AddComponent<game::FollowerCar>();
            return root;
        })};
        engine::GameObject* canvas = engine::UiBuilder::Canvas(world.scene(), "HUD");
        game::BuildGameUi(world.scene(), canvas->transform(), joystick);
        ui = world.scene().FindFirst<game::GameUI>();
    }
    const int money = data->Money();
    world.Frame();
    ASSERT_NE(ui, nullptr);
    game::TeamHandler* team = player->GetComponent<game::TeamHandler>();
    ASSERT_EQ(team->currentTeamSize, 1);

    // Full throttle until the racer is in the view zone and locked.
    joystick->SetDirection({0.0f, 1.0f});
    int frames = 0;
    while (player->currentState != CarUserControl::PlayerState::Chase && frames++ < 60 * 20) world.Frame();
    ASSERT_EQ(player->currentState, CarUserControl::PlayerState::Chase);
    EXPECT_TRUE(ui->chaseHitWindow->activeInHierarchy());
    EXPECT_EQ(player->racerTarget.Get(), racer);

    // Three presses, each when the pointer stands over the best segment.
    auto* hit = world.scene().FindFirst<game::HitButton>();
    ASSERT_NE(hit, nullptr);
    int presses = 0;
    const game::HitBarRule& rule = ui->hitRule;
    const int best = rule.BestSegment();
    for (frames = 0; presses < 3 && frames < 60 * 20; ++frames) {
        world.Frame();
        const float needle = ui->hitPointer->anchoredPosition().x / ui->segmentLenth - rule.StartOf(best);
        if (needle > 0.2f * rule.WidthOf(best) && needle < 0.8f * rule.WidthOf(best) && hit->Press()) {
            ++presses;
            EXPECT_EQ(game::GameUI::HitMultiplier(), rule.BestMultiplier());
            EXPECT_EQ(player->hitCounter, presses % 2);  // the car, then its follower, then the car
        }
    }
    ASSERT_EQ(presses, 3);
    world.RunFor(1.0);  // the last dash lands

    EXPECT_TRUE(racer->isDestroyed);
    EXPECT_EQ(data->Money(), money + 400);
    EXPECT_EQ(data->Level(), 2);  // one racer needed: its wreck passed the level
    EXPECT_EQ(data->LevelProgress(), 0);
    EXPECT_FALSE(ui->levelPassedScreen->activeSelf()) << "the wreck stays in view a moment first";
    world.RunFor(ui->levelPassedDelay);
    EXPECT_TRUE(ui->levelPassedScreen->activeSelf());
    ASSERT_EQ(ui->levelDots.size(), 3u);
    for (engine::Image* dot : ui->levelDots)  // every press was a x12: all three dots lit
        EXPECT_EQ(dot->color, game::UiColors::kGold);
    EXPECT_FALSE(ui->inGameScreen->activeSelf());
    EXPECT_EQ(player->currentState, CarUserControl::PlayerState::Move);
    EXPECT_EQ(world.log().Count("Error:"), 0);
}
