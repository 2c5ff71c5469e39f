/*
 * Tests the chase HUD on its own: no car drives here, and the chase tests raise RacerChaser's
 * start and end events by hand. Each test calls Build, adds what else it needs, and runs one
 * world.Frame() before it acts on the HUD, so the wiring must be done by that first frame. From
 * there RunFor moves the clock, and timed effects are pinned by checking shortly before and
 * shortly after the moment they should happen. The hit multiplier is static on GameUI, while the
 * freeze flag, pointer and segment length belong to the one GameUI that Build makes.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/services/NubeloSdk.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UIResourceBar.h"
#include "game/vehicles/RacerChaser.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector2;
using game::GameUI;
using game::RacerChaser;

// A HUD with a 1000-unit hit bar of three uneven segments (250, 500 and 250 long: widths 1, 2
// and 1 of the bar's 4 units), its pointer, a money bar, a splash and the two object sets, on a
// fresh GameData.
class HudTest : public ::testing::Test {
protected:
    // The step count picks the splash's behaviour: with 0 the first frame swaps the garage set for
    // the road set, with 1 the garage stays. It has to be stored before the first frame, which
    // already acts on it.
    void Build(int tutorialSteps = 1) {
        engine::Scene::ConstructionScope scope(world.scene());
        data = world.Create("GameData")->AddComponent<game::GameData>();
        data->levelsInfo = {{10, 1, game::AreaType::Town}, {10, 2, game::AreaType::Town}};
        data->SetTutorialStepsCompleted(tutorialSteps);
        engine::GameObject* canvas = engine::UiBuilder::Canvas(world.scene(), "HUD");
        engine::Transform& root = canvas->transform();
        engine::GameObject* holder = world.Create("Game UI", &root);
        holder->AddComponent<engine::RectTransform>();
        ui = holder->AddComponent<GameUI>();
        ui->hitRule.segments = {{1.0f, 3}, {2.0f, 9}, {1.0f, 5}};
        window = world.Create("Window", &root);
        window->AddComponent<engine::RectTransform>();
        ui->chaseHitWindow = window;
        ui->hitBar = engine::UiBuilder::Panel(window->transform(), "Bar", Vector2(0.0f), Vector2(1000.0f, 80.0f),
                                              engine::Colors::white);
        ui->hitPointer = engine::UiBuilder::Rect(ui->hitBar->transform(), "Pointer", Vector2(0.0f),
                                                 Vector2(10.0f, 100.0f), Vector2(0.0f, 0.5f));
        engine::Image* money = engine::UiBuilder::Panel(root, "Money", Vector2(-300.0f, 800.0f), Vector2(300.0f, 90.0f),
                                                        engine::Colors::white);
        amount =
            engine::UiBuilder::Label(money->transform(), "Amount", "", 40.0f, Vector2(0.0f), Vector2(300.0f, 90.0f));
        ui->MoneyBarGarage = money->gameObject().AddComponent<game::UIResourceBar>();
        ui->MoneyBarGarage->_amountText = amount;
        ui->moneyInComeIcon = engine::UiBuilder::Rect(root, "Coin", Vector2(0.0f), Vector2(80.0f));
        ui->moneyInComeIcon->gameObject().SetActive(false);
        splash =
            engine::UiBuilder::Panel(root, "Splash", Vector2(0.0f), Vector2(1080.0f, 1920.0f), engine::Colors::black);
        ui->splashScreenBG = splash;
        ui->splashScreenGO = &splash->gameObject();
        ui->splashScreenTitle = engine::UiBuilder::Panel(splash->transform(), "Title", Vector2(0.0f), Vector2(500.0f),
                                                         engine::Colors::white);
        garage = world.Create("Garage", &root);
        road = world.Create("Road", &root);
        road->SetActive(false);
        // The splash swaps these two sets, so the road starts inactive and the garage active; a
        // swap then shows on both objects.
        ui->GoToTurnOffOnSplash = {garage};
        ui->GoToTurnOnOnSplash = {road};
    }

    // Takes x in the bar's own units, 0 at its start and 1000 at its end, the same scale the sweep
    // moves on.
    void PointerAt(float x) { ui->hitPointer->SetAnchoredPosition(Vector2(x, 0.0f)); }

    testing_support::TestWorld world;
    game::GameData* data = nullptr;
    GameUI* ui = nullptr;
    engine::GameObject* window = nullptr;
    engine::GameObject* garage = nullptr;
    engine::GameObject* road = nullptr;
    engine::Image* splash = nullptr;
    engine::Text* amount = nullptr;
};

}  // namespace

TEST_F(HudTest, APressTakesTheMultiplierOfTheSegmentUnderThePointerAtItsWidth) {
    Build();
    world.Frame();
    // 1000 units of bar over widths 1 + 2 + 1 gives 250 a unit, so the segments cover 0 to 250,
    // 250 to 750 and 750 to 1000.
    EXPECT_FLOAT_EQ(ui->segmentLenth, 250.0f);  // a bar unit
    // Each segment starts where the one before ends; before the bar counts as its first segment,
    // past its end as its last.
    const struct {
        float x;
        int multiplier;
    } cases[] = {{-40.0f, 3}, {0.0f, 3},   {249.0f, 3}, {250.0f, 9},  {500.0f, 9},
                 {749.0f, 9}, {750.0f, 5}, {999.0f, 5}, {1000.0f, 5}, {1400.0f, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        PointerAt(c.x);
        // A press during the freeze is ignored, so the flag is cleared by hand; otherwise every
        // case after the first would still read the first multiplier.
        ui->isCurrentlyHitting = false;
        ui->UpdateHitInfo();
        EXPECT_EQ(GameUI::HitMultiplier(), c.multiplier);
    }
    // The last case scored 5, so this holds the highest press so far and not the latest.
    EXPECT_EQ(ui->bestHit, 9);
}

TEST_F(HudTest, APressFreezesThePointerForASecondAndASecondPressChangesNothing) {
    Build();
    world.Frame();
    RacerChaser::OnChaseStarted.Raise();
    EXPECT_TRUE(window->activeSelf());
    world.RunFor(0.65);
    const float x = ui->hitPointer->anchoredPosition().x;
    // 0.65 s at 1000 units a second is 650, or 2.6 bar units, inside the middle segment's 1 to 3.
    // The tolerance of 20 units is 0.02 s of travel.
    EXPECT_NEAR(x, 650.0f, 20.0f);  // crossing the bar in 1 s
    ui->UpdateHitInfo();
    const int judged = GameUI::HitMultiplier();
    EXPECT_EQ(judged, 9);  // the middle segment
    EXPECT_TRUE(ui->isCurrentlyHitting);
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(ui->hitPointer->anchoredPosition().x, x);  // frozen
    // 50 lies in the first segment, worth 3, so a second judgement would show up against the 9
    // already held.
    PointerAt(50.0f);
    ui->UpdateHitInfo();  // ignored: the freeze holds the first judgement
    EXPECT_EQ(GameUI::HitMultiplier(), judged);
    // Back to the frozen spot, because the sweep resumes from wherever the pointer stands; from 50
    // it could not pass x in the time left.
    PointerAt(x);
    // 0.5 + 0.55 puts the clock 1.05 s after the press, just past the one-second freeze.
    world.RunFor(0.55);
    EXPECT_FALSE(ui->isCurrentlyHitting);
    // About 0.25 s of sweep since the thaw carries the pointer from 650 to roughly 900, still
    // short of the bar's end at 1000.
    world.RunFor(0.2);
    EXPECT_GT(ui->hitPointer->anchoredPosition().x, x);  // sweeping on from where it stopped
}

TEST_F(HudTest, AChaseEndingDuringTheFreezeKeepsItUntilThePunchEnds) {
    Build();
    world.Frame();
    RacerChaser::OnChaseStarted.Raise();
    world.RunFor(0.3);
    ui->UpdateHitInfo();
    RacerChaser::OnChaseEnded.Raise();
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(ui->isCurrentlyHitting);
    world.RunFor(0.2);
    // Only 0.2 s after the press. The new chase puts the pointer back to 0 but neither lifts the
    // freeze nor starts its second again.
    RacerChaser::OnChaseStarted.Raise();  // the next chase starts still frozen, at 0
    world.RunFor(0.3);
    EXPECT_TRUE(ui->isCurrentlyHitting);
    EXPECT_FLOAT_EQ(ui->hitPointer->anchoredPosition().x, 0.0f);
    world.RunFor(0.55);  // the punch ends 1 s after the press
    EXPECT_FALSE(ui->isCurrentlyHitting);
    world.RunFor(0.2);
    EXPECT_GT(ui->hitPointer->anchoredPosition().x, 100.0f);
}

TEST_F(HudTest, TheMoneyShownCatchesUpWhenTheCoinArrives) {
    Build();
    world.Frame();
    EXPECT_EQ(amount->text, "0");
    engine::Scene::ConstructionScope scope(world.scene());
    auto* racer = world.Create("Racer")->AddComponent<game::RacerAI>();
    // The balance is stored before the coin sets off, so the label lags behind the data on
    // purpose: it still reads 0 at 1.15 s and 400 by 1.25 s.
    data->SetMoney(400);
    ui->AnimateMoneyIncome(racer);
    EXPECT_TRUE(ui->moneyInComeIcon->gameObject().activeSelf());
    world.RunFor(1.15);
    EXPECT_EQ(amount->text, "0");
    world.RunFor(0.1);
    EXPECT_EQ(amount->text, "400");
    EXPECT_FALSE(ui->moneyInComeIcon->gameObject().activeSelf());
}

TEST_F(HudTest, TheSplashLeavesTheGarageAtTheFirstStart) {
    Build(0);
    world.Frame();
    EXPECT_FALSE(garage->activeSelf());
    EXPECT_TRUE(road->activeSelf());
    // The splash is still up at 0.85 s and gone by 0.95 s, much slower than the plain fade, which
    // is over within 0.1 s.
    world.RunFor(0.85);
    EXPECT_TRUE(splash->gameObject().activeSelf());
    world.RunFor(0.1);
    EXPECT_FALSE(splash->gameObject().activeSelf());
}

TEST_F(HudTest, TheSplashJustFadesWhenTheLevelStartsInTheGarage) {
    Build(1);
    world.Frame();
    EXPECT_TRUE(garage->activeSelf());
    EXPECT_FALSE(road->activeSelf());
    world.RunFor(0.05);
    EXPECT_TRUE(splash->gameObject().activeSelf());
    world.RunFor(0.05);
    EXPECT_FALSE(splash->gameObject().activeSelf());
}

// A wreck ends the chase just before its progress is stored: the bar counts it already. A racer
// that got away leaves the bar at the stored progress.
TEST_F(HudTest, TheProgressBarAtAChaseEndCountsAWreckButNotAnEscape) {
    data = nullptr;
    Build();
    // The second levelsInfo entry asks for two racers, hence the two segments expected below.
    data->SetLevel(2);  // two racers
    game::UIProgressBar* bar = nullptr;
    game::RacerAI* racer = nullptr;
    {
        engine::Scene::ConstructionScope scope(world.scene());
        engine::GameObject* barObject = world.Create("Progress", &ui->transform());
        barObject->AddComponent<engine::RectTransform>();
        engine::GameObject* end = game::UIProgressBar::BuildSegment(world.scene(), &barObject->transform());
        bar = barObject->AddComponent<game::UIProgressBar>();
        bar->endSegment = end->GetComponent<engine::RectTransform>();
        bar->segmentPrefab =
            engine::Prefab("Segment", [](engine::Scene& s) { return game::UIProgressBar::BuildSegment(s, nullptr); });
        ui->progressBar = bar;
        racer = world.Create("Racer")->AddComponent<game::RacerAI>();
    }
    // The static list is replaced, so this racer is the only one in it when the chase events are
    // raised.
    game::RacerAI::AllRacers() = {racer};
    world.Frame();
    // Reads whether segment i is marked as passed: the Image on the first child of its first child
    // is enabled. The path depends on how BuildSegment nests its objects.
    auto passed = [&](int i) {
        return bar->currentSegments[size_t(i)]
            ->transform()
            .GetChild(0)
            ->GetChild(0)
            ->gameObject()
            .GetComponent<engine::Image>()
            ->enabled();
    };
    ASSERT_EQ(bar->currentSegments.size(), 2u);
    EXPECT_FALSE(passed(0));

    racer->inChase = true;  // got away
    RacerChaser::OnChaseStarted.Raise();
    // Cleared before the end event, since listeners read the racer's state while the event is
    // being raised.
    racer->inChase = false;
    RacerChaser::OnChaseEnded.Raise();
    EXPECT_FALSE(passed(0));

    racer->inChase = true;  // wrecked
    RacerChaser::OnChaseStarted.Raise();
    // Set before the event for the same reason. Nothing here stores any progress, so the mark can
    // only come from the HUD counting the wreck itself.
    racer->isDestroyed = true;
    RacerChaser::OnChaseEnded.Raise();
    EXPECT_TRUE(passed(0));
}
