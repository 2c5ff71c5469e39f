// The newcomer bot: it leans the stick the way the pointer (or before it the arrow) shows, with
// a person's delay; it presses HIT! a reaction time after the control is ready, near the
// needle's passage through the best segment but never exactly on it; and it plays the whole game
// through without anything logged amiss, the same seed giving the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../guidance/GuidanceFixture.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "engine/ui/Joystick.h"
#include "game/autopilot/NewcomerBot.h"
#include "game/core/GameData.h"
#include "game/rules/GameRules.h"
#include "game/scene/GameScene.h"
#include "game/ui/GameUI.h"
#include "game/ui/HitButton.h"
#include "game/vehicles/CarUserControl.h"
#include "support/TestWorld.h"

using namespace guidance_testing;

namespace {

TEST(NewcomerBotAim, TheNextPassageFollowsTheSweepToTheEndsAndBack) {
    struct Case {
        float k;
        bool rising;
        float speed;
        float atLeast;
        float seconds;
    } cases[] = {
        {0.2f, true, 1.0f, 0.0f, 0.45f},   // coming up to it
        {0.65f, true, 1.0f, 0.0f, 0.0f},   // on it now
        {0.8f, true, 1.0f, 0.0f, 0.55f},   // past it: to the right end and back
        {0.9f, false, 1.0f, 0.0f, 0.25f},  // coming back down to it
        {0.3f, false, 1.0f, 0.0f, 0.95f},  // past it on the way down: to the left end and up again
        {0.6f, true, 1.0f, 0.1f, 0.75f},   // too close to see coming: the one after, on the way back
        {0.7f, false, 1.0f, 0.1f, 1.35f},  // too close on the way down: the next one up
        {0.2f, true, 2.0f, 0.0f, 0.225f},  // a faster needle
        {1.0f, true, 1.0f, 0.0f, 0.35f},   // at the right end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k " << c.k << (c.rising ? " rising" : " falling") << " at least "
                                        << c.atLeast);
        EXPECT_NEAR(game::NewcomerBot::SecondsToPassage(c.k, c.rising, 0.65f, c.speed, c.atLeast), c.seconds, 1e-5f);
    }
}

// The player's car is a bare object at the origin facing +z; the bot drives the HUD's stick.
class NewcomerStickTest : public GuidanceFixture {
protected:
    void SetUp() override {
        GuidanceFixture::SetUp();
        engine::Scene::ConstructionScope scope(world.scene());
        world.Create("Game UI")->AddComponent<game::GameUI>();
        engine::GameObject* controls = engine::UiBuilder::Canvas(world.scene(), "Controls");
        joystick = engine::UiBuilder::MakeJoystick(controls->transform(), "Joystick", 620.0f,
                                                   engine::Vector2(0.0f, 260.0f), 300.0f);
        bot = player->AddComponent<game::NewcomerBot>();
        bot->joystick = joystick;
    }
    // The pointer showing the racer, as it does some seconds into a level.
    RacerAI* PointedRacer() {
        game::PointerManager* pointer = Pointer();
        RacerAI* racer = Racers(1)[0];
        pointer->nearestRacer = racer;
        pointer->initialized = true;
        return racer;
    }

    engine::Joystick* joystick = nullptr;
    game::NewcomerBot* bot = nullptr;
    float aim = 0.0f;  // the best segment's middle, as a share of the bar
};

TEST_F(NewcomerStickTest, LeansTheStickTheWayThePointedRacerIsAndKeepsTheThrottleOn) {
    struct Case {
        const char* what;
        float carYaw;  // degrees
        Vector3 racer;
        int side;  // -1 left, 0 straight, +1 right
    } cases[] = {
        {"to the left", 0.0f, {-30.0f, 0.0f, 10.0f}, -1},
        {"to the right", 0.0f, {30.0f, 0.0f, 10.0f}, 1},
        {"straight ahead", 0.0f, {0.5f, 0.0f, 80.0f}, 0},
        {"ahead of a car facing +x is on its left", 90.0f, {0.0f, 0.0f, 40.0f}, -1},
        {"behind and to the right", 0.0f, {25.0f, 0.0f, -30.0f}, 1},
    };
    RacerAI* racer = PointedRacer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->transform().SetRotation(engine::Quat::Euler(0.0f, c.carYaw, 0.0f));
        racer->transform().SetPosition(c.racer);
        world.RunFor(1.0);
        const engine::Vector2 stick = joystick->Direction();
        if (c.side == 0) {
            EXPECT_NEAR(stick.x, 0.0f, 0.05f);
        } else {
            EXPECT_GT(stick.x * float(c.side), 0.5f);
        }
        EXPECT_GT(stick.y, 0.15f);  // always forward, never a back-out
        EXPECT_GT(glm::length(stick), 0.95f);
    }
}

TEST_F(NewcomerStickTest, FollowsAChangeOfSideOnlyAfterAPersonsReaction) {
    RacerAI* racer = PointedRacer();
    racer->transform().SetPosition(Vector3(-30.0f, 0.0f, 10.0f));
    world.RunFor(1.0);
    ASSERT_LT(joystick->Horizontal(), -0.5f);
    racer->transform().SetPosition(Vector3(30.0f, 0.0f, 10.0f));
    world.RunFor(0.15);
    EXPECT_LT(joystick->Horizontal(), -0.5f) << "it has not seen the racer move yet";
    world.RunFor(0.15);
    const float turning = joystick->Horizontal();
    EXPECT_GT(turning, -0.9f) << "the thumb is on its way";
    world.RunFor(0.5);
    EXPECT_GT(joystick->Horizontal(), 0.5f);
}

// Before the pointer shows it goes by the arrow over the car; with neither, straight on.
TEST_F(NewcomerStickTest, BeforeThePointerShowsItFollowsTheArrowElseDrivesStraightOn) {
    game::PathToNearestRacer* arrow = Arrow(Vector3(0.0f, 2.2f, 0.0f));
    RacerAI* racer = Racers(1)[0];
    world.RunFor(0.5);  // the arrow waits before it shows
    EXPECT_NEAR(joystick->Horizontal(), 0.0f, 1e-4f);
    EXPECT_GT(joystick->Vertical(), 0.99f);
    arrow->arrow->gameObject().SetActive(true);
    arrow->nearestRacer = racer;
    arrow->transform().SetRotation(engine::Quat::Euler(0.0f, 60.0f, 0.0f));  // ahead and to the right
    world.RunFor(1.0);
    EXPECT_GT(joystick->Horizontal(), 0.5f);
}

// The hit window with a needle the test moves as the game's sweep does (one bar a second, to the
// ends and back), and a hit control that takes no press (no chase car): the bot's presses are
// counted on the bot.
class NewcomerHitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::ConstructionScope scope(world.scene());
        ui = world.Create("Game UI")->AddComponent<game::GameUI>();
        ui->hitRule = game::GameRules::Load(game::GameRules::DefaultPath()).hitBar;
        aim = game::NewcomerBot::BestAim(ui->hitRule);
        engine::GameObject* canvas = engine::UiBuilder::Canvas(world.scene(), "HUD");
        ui->hitPointer =
            engine::UiBuilder::Rect(canvas->transform(), "Needle", engine::Vector2(0.0f), engine::Vector2(10.0f));
        ui->chaseHitWindow = world.Create("Hit Window", &canvas->transform());
        world.Create("Hit", &ui->chaseHitWindow->transform())->AddComponent<game::HitButton>()->ui = ui;
        bot = world.Create("Player Car")->AddComponent<game::NewcomerBot>();
        bot->seed = 7;
    }
    void Needle(float k) { ui->hitPointer->SetAnchoredPosition(engine::Vector2(k * kBar, 0.0f)); }
    // Opens the window (or ends the frozen spell after a press) with the needle at `k`, sweeps it,
    // and returns how long the control had been ready at the bot's first press (-1: none in 3 s).
    float FirstPress(float k, bool rising, bool afterDash) {
        ui->isChasing = afterDash;
        ui->isCurrentlyHitting = afterDash;
        world.RunFor(0.5);
        ui->segmentLenth = kBar / ui->hitRule.TotalWidth();
        ui->isChasing = true;
        ui->isCurrentlyHitting = false;
        const int before = bot->presses();
        const float dt = float(engine::Application::kHeadlessFrame);
        float way = rising ? 1.0f : -1.0f;
        for (int n = 0; n < 180; ++n) {
            Needle(k);
            world.Frame();
            if (bot->presses() > before) return bot->lastPressReadyFor();
            k += way * dt;
            if (k > 1.0f || k < 0.0f) {
                way = -way;
                k = std::clamp(k, 0.0f, 1.0f);
            }
        }
        return -1.0f;
    }

    static constexpr float kBar = 1000.0f;
    testing_support::TestWorld world;
    game::GameUI* ui = nullptr;
    game::NewcomerBot* bot = nullptr;
    float aim = 0.0f;  // the best segment's middle, as a share of the bar
};

TEST_F(NewcomerHitTest, PressesNearTheNextPassageItCanStillCatchNeverBeforeItsReactionTime) {
    struct Case {
        const char* what;
        float k;
        bool rising;
        bool afterDash;
        float passage;  // s from the control being ready to the passage it can catch
    } cases[] = {
        {"the window opens with the needle at the left end", 0.0f, true, false, aim},
        {"it passes the best segment before the bot has reacted", aim - 0.2f, true, false, 0.2f + 2.0f * (1.0f - aim)},
        {"the same just after a dash", aim - 0.2f, true, true, 0.2f + 2.0f * (1.0f - aim)},
        {"coming back down from the right", aim - 0.05f, false, false, 2.0f * aim - 0.05f},
    };
    const float frame = float(engine::Application::kHeadlessFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float pressed = FirstPress(c.k, c.rising, c.afterDash);
        EXPECT_GE(pressed, 0.2f) << "faster than a person reacts";
        EXPECT_NEAR(pressed, c.passage, bot->pressSpread + frame + 1e-3f);
    }
}

// The human bot's wrong presses: each one misses the moment it aimed at by missBy, early or late.
TEST_F(NewcomerHitTest, AWrongPressMissesItsMomentByMissBy) {
    bot->missChance = 1.0f;
    int early = 0, late = 0;
    for (int i = 0; i < 12; ++i) {
        const float pressed = FirstPress(0.0f, true, false);
        const float off = pressed - aim;
        EXPECT_GE(std::fabs(off), bot->missBy - bot->pressSpread - 0.02f) << "press " << i;
        (off < 0.0f ? early : late)++;
    }
    EXPECT_GT(early, 0);
    EXPECT_GT(late, 0);
}

TEST_F(NewcomerHitTest, ItsPressesSpreadAroundTheBestMoment) {
    float earliest = 10.0f;
    float latest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        const float pressed = FirstPress(0.0f, true, false);
        earliest = std::min(earliest, pressed);
        latest = std::max(latest, pressed);
    }
    EXPECT_GT(latest - earliest, 0.08f);
    EXPECT_GE(earliest, aim - bot->pressSpread - 1e-3f);
    EXPECT_LE(latest, aim + bot->pressSpread + 0.02f);
}

// --- the whole game ---

struct Press {
    double at;        // game seconds
    double readyFor;  // s the hit control had been ready
    float needle;     // share of the bar
    int points;
    float aim;    // the best segment's middle, as a share of the bar
    int weakest;  // the least a press within a tenth of a second (and a frame) of it takes
};

// A tenth of a second and a frame, at one bar a second.
constexpr float kPressBand = 0.1f + 0.02f;

struct NewcomerRun {
    std::vector<Press> presses;
    int level = 0;
    std::string save;
    int errors = 0;
};

// With `bringRacers`, the racer the pointer shows is set down ahead of the car now and then
// between chases (a newcomer finds too few by itself to show its hits).
NewcomerRun PlayNewcomer(double seconds, uint32_t seed, const std::string& save = "", bool bringRacers = false,
                         bool human = false) {
    engine::LaunchOptions options;
    options.newcomer = !human;
    options.human = human;
    options.headless = true;
    options.seed = seed;
    testing_support::TestWorld world(options);
    if (!save.empty()) {
        engine::File::CreateDirectories(world.dataDir() + "/data");
        engine::File::WriteAllText(world.dataDir() + "/data/USER_DATA.json", save);
    }
    engine::Random::InitState(seed);
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    NewcomerRun run;
    const double frame = engine::Application::kHeadlessFrame;
    double broughtAt = -10.0;
    bool wasHitting = false;
    bool wasReady = false;
    double readySince = 0.0;
    for (double t = frame; t <= seconds; t += frame) {
        world.Frame();
        game::GameUI* ui = game::GameUI::Instance();
        engine::GameObject* carObject = world.scene().FindObject("Player Car");
        game::CarUserControl* car = carObject ? carObject->GetComponent<game::CarUserControl>() : nullptr;
        if (!ui || !car || !ui->hitPointer || !ui->chaseHitWindow) continue;
        game::PointerManager* pointer = world.scene().FindFirst<game::PointerManager>(true);
        if (bringRacers && !ui->isChasing && t - broughtAt > 4.0 && pointer && pointer->nearestRacer) {
            broughtAt = t;
            RacerAI* racer = pointer->nearestRacer.Get();
            const engine::Transform& at = car->transform();
            racer->transform().SetPositionAndRotation(at.position() + at.forward() * 12.0f + Vector3(0.0f, 0.5f, 0.0f),
                                                      at.rotation());
            racer->rb->SetVelocity(at.forward() * 5.0f);
        }
        // A press freezes the needle where it was judged.
        if (ui->isCurrentlyHitting && !wasHitting) {
            const game::HitBarRule& rule = ui->hitRule;
            const float units = rule.TotalWidth();
            const float aim = game::NewcomerBot::BestAim(rule);
            const int weakest = std::min({rule.StrengthAt((aim - kPressBand) * units), rule.BestMultiplier(),
                                          rule.StrengthAt((aim + kPressBand) * units)});
            run.presses.push_back({t, t - readySince, ui->hitPointer->anchoredPosition().x / (ui->segmentLenth * units),
                                   game::GameUI::HitMultiplier(), aim, weakest});
        }
        wasHitting = ui->isCurrentlyHitting;
        const bool ready = ui->chaseHitWindow->activeInHierarchy() && !ui->isCurrentlyHitting && !car->isHitting;
        if (ready && !wasReady) readySince = t;
        wasReady = ready;
    }
    run.level = game::GameData::Instance()->Level();
    run.save = engine::File::ReadAllText(world.dataDir() + "/data/USER_DATA.json").value_or("");
    run.errors = world.log().Count("Error:") + world.log().Count("Warning:");
    return run;
}

TEST(NewcomerBotGame, PressesNearTheBestMomentNeverBeforeItsReactionTimeAndNeverTwiceAlike) {
    const NewcomerRun run =
        PlayNewcomer(90.0, 1, R"({"dataVersion":1,"level":2,"money":0,"tutorialStepsCompleted":3})", true);
    ASSERT_GE(run.presses.size(), 5u);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (const Press& p : run.presses) {
        SCOPED_TRACE(testing::Message() << "press at " << p.at << " s, needle " << p.needle);
        EXPECT_GE(p.readyFor, 0.25 - 1e-6);
        // Within a tenth of a second (and a frame) of the best segment's middle at one bar a second.
        EXPECT_NEAR(p.needle, p.aim, kPressBand);
        EXPECT_GE(p.points, p.weakest);
        lowest = std::min(lowest, p.needle);
        highest = std::max(highest, p.needle);
    }
    EXPECT_GT(highest - lowest, 0.05f) << "a person's presses spread";
    EXPECT_GE(run.level, 3);
    EXPECT_EQ(run.errors, 0);
}

// From a fresh start: the tutorial's level passed, nothing logged amiss, the same game again.
TEST(NewcomerBotGame, PlaysFromAFreshStartAndTheSameSeedPlaysTheSameGame) {
    const NewcomerRun first = PlayNewcomer(90.0, 3);
    const NewcomerRun again = PlayNewcomer(90.0, 3);
    EXPECT_GE(first.level, 2);
    EXPECT_EQ(again.save, first.save);
    ASSERT_EQ(again.presses.size(), first.presses.size());
    for (size_t i = 0; i < first.presses.size(); ++i) EXPECT_EQ(again.presses[i].needle, first.presses[i].needle);
    EXPECT_EQ(first.errors, 0);
}

// --bot human: the same hands on the road driver's way. It finds the racers along the lanes by
// itself and wrecks them (how many in a given time depends on the compiler's floating point, so
// only that it gets on is checked here).
TEST(NewcomerBotGame, TheHumanBotDrivesTheLanesToTheRacers) {
    const NewcomerRun run =
        PlayNewcomer(300.0, 2, R"({"dataVersion":1,"level":2,"money":0,"tutorialStepsCompleted":3})", false, true);
    EXPECT_GE(run.level, 3);
    EXPECT_GE(run.presses.size(), 3u);
    EXPECT_EQ(run.errors, 0);
}

}  // namespace
