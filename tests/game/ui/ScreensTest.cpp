/*
 * Checks that the start, win and lose screens react to both of their buttons, that the bars write
 * to their texts, and that a pointer trigger runs its handler. The three screens share one
 * template, which wires a screen, presses each button and counts log lines and calls. Each check
 * builds its own TestWorld, so log counts start afresh.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "game/ui/UILevelBar.h"
#include "game/ui/UILoseScreen.h"
#include "game/ui/UIResourceBar.h"
#include "game/ui/UIStartScreen.h"
#include "game/ui/UIWinScreen.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// The callback comes as a pointer to member, because its name differs between screens: OnStart,
// OnNext, OnRestart.
template <class S>
void ExpectBothButtonsPress(const char* line, std::function<void()> S::*callback) {
    TestWorld world;
    Scene& scene = world.scene();
    S* screen = nullptr;
    Button* button = nullptr;
    Button* background = nullptr;
    int sceneListener = 0, stale = 0;
    {
        Scene::ConstructionScope scope(scene);
        button = scene.Create("Button")->AddComponent<Button>();
        background = scene.Create("Background")->AddComponent<Button>();
        button->onClick.AddPersistentListener([&] { ++sceneListener; });
        button->onClick.AddListener([&] { ++stale; });  // replaced when the screen is created
        screen = scene.Create("Screen")->AddComponent<S>();
        screen->button = button;
        screen->backgroundButton = background;
    }
    // The first press comes while the callback is still empty, so the screen has to log and go on
    // without calling it.
    button->Press();
    EXPECT_EQ(world.log().Count(line), 1);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(sceneListener, 1);
    int calls = 0;
    // Assigned after start-up, so the screen must look the callback up at the press and not keep
    // an earlier copy.
    screen->*callback = [&] { ++calls; };
    background->Press();
    EXPECT_EQ(world.log().Count(line), 2);
    EXPECT_EQ(calls, 1);
}
}  // namespace

TEST(Screens, EitherButtonLogsAndCallsBack) {
    ExpectBothButtonsPress<game::UIStartScreen>("UIStartScreen : Start!", &game::UIStartScreen::OnStart);
    ExpectBothButtonsPress<game::UIWinScreen>("UIWinScreen : Next!", &game::UIWinScreen::OnNext);
    ExpectBothButtonsPress<game::UILoseScreen>("UILoseScreen : Restart!", &game::UILoseScreen::OnRestart);
}

TEST(Screens, BarsShowTheirText) {
    TestWorld world;
    GameObject* go = world.Create("Bars");
    Text* text = world.Create("Amount")->AddComponent<Text>();
    auto* money = go->AddComponent<game::UIResourceBar>();
    money->_amountText = text;
    money->UpdateAmount(1200);
    EXPECT_EQ(text->text, "1200");
    money->UpdateText("x");
    EXPECT_EQ(text->text, "x");
    auto* level = go->AddComponent<game::UILevelBar>();
    level->levelText = text;
    level->UpdateLevelText("Level 3");
    EXPECT_EQ(text->text, "Level 3");
    // A bar without its text throws instead of silently dropping the amount.
    money->_amountText = nullptr;
    EXPECT_THROW(money->UpdateAmount(1), std::runtime_error);
}

TEST(Screens, PointerDownTriggerRunsTheHandler) {
    TestWorld world;
    Button* b = world.Create("Button")->AddComponent<Button>();
    int downs = 0;
    game::UIScreen::AddPointerDownTrigger(*b, [&] { ++downs; });
    PointerEventData e;
    b->GetComponent<EventTrigger>()->OnPointerDown(e);
    // The release follows the press to show that it does not run the handler a second time.
    b->GetComponent<EventTrigger>()->OnPointerUp(e);
    EXPECT_EQ(downs, 1);
}
