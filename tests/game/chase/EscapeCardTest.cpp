// A chase that ends because the racer got away says so on the HUD ("ESCAPED!" and the
// distance, for about 2 s) and counts one escape in the run report, with the HUD and the chase
// camera's watch both listening; a wreck does neither.
#include <gtest/gtest.h>

#include "ChaseFixture.h"
#include "engine/app/RunStats.h"
#include "game/core/RunFigures.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/camera/ChaseFramingWatch.h"
#include "game/ui/EscapeCard.h"

using namespace chase_testing;

namespace {

// The chase drive with the HUD and the chase camera listening: a racer held still where the test
// puts it.
class EscapeTest : public ChaseFixture {
protected:
    void SetUp() override {
        ChaseFixture::SetUp();
        engine::RunStats::Reset();
        MakePlayer(Vector3(0.0f, 0.0f, -400.0f));
        racer = MakeRacer(game::AreaType::Town, "Racer");
        {
            engine::Scene::ConstructionScope scope(world.scene());
            engine::GameObject* canvas = engine::UiBuilder::Canvas(world.scene(), "HUD");
            engine::GameObject* holder = world.Create("Game UI", &canvas->transform());
            holder->AddComponent<engine::RectTransform>();
            ui = holder->AddComponent<game::GameUI>();
            card = game::EscapeCard::Build(canvas->transform(), 300.0f);
            card->player = &player->transform();
            ui->escapeCard = card;
            engine::GameObject* rig = world.Create("Chase Camera");
            rig->AddComponent<engine::Camera>();
            rig->AddComponent<engine::VirtualCamera>()->SetFollow(&player->transform());
            rig->AddComponent<game::ChaseFramingWatch>();
        }
        world.Frame();
        racer->SetEnabled(false);
        racer->rb->SetIsKinematic(true);
        PutRacerAhead(30.0f);
        player->StartChase(racer);
        RacerChaser::OnChaseStarted.Raise();  // as the view zone does once the racer is locked
    }
    void PutRacerAhead(float metres) {
        racer->transform().SetPosition(player->transform().position() + player->transform().forward() * metres);
    }

    game::RacerAI* racer = nullptr;
    game::GameUI* ui = nullptr;
    game::EscapeCard* card = nullptr;
};

TEST_F(EscapeTest, ARacerThatGetsAwaySaysSoForAboutTwoSecondsAndCountsOnce) {
    ASSERT_TRUE(ui->isChasing);
    EXPECT_FALSE(card->IsShowing());
    PutRacerAhead(82.4f);
    world.Frame(engine::Time::fixedDeltaTime());
    EXPECT_EQ(player->currentState, CarUserControl::PlayerState::Move);
    EXPECT_FALSE(ui->isChasing);
    EXPECT_TRUE(card->IsShowing());
    EXPECT_EQ(card->label->text, "ESCAPED! 82 m");
    EXPECT_EQ(game::RunFigures::escapes(), 1);

    world.RunFor(1.5);
    EXPECT_TRUE(card->IsShowing());
    world.RunFor(0.7);
    EXPECT_FALSE(card->IsShowing());
    EXPECT_FALSE(card->gameObject().activeSelf());
    // Nothing more comes of the same escape, nor of an end with no chase running.
    RacerChaser::OnChaseEnded.Raise();
    world.Frame();
    EXPECT_FALSE(card->IsShowing());
    EXPECT_EQ(game::RunFigures::escapes(), 1);
}

TEST_F(EscapeTest, AWreckShowsNoEscapeAndCountsNone) {
    game::GameUI::HitMultiplier() = 12;
    racer->currentHp = 1;
    racer->OnHit();
    ASSERT_TRUE(racer->isDestroyed);
    EXPECT_FALSE(ui->isChasing);
    world.RunFor(0.5);
    EXPECT_FALSE(card->IsShowing());
    EXPECT_EQ(game::RunFigures::escapes(), 0);
}

}  // namespace
