#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/scene/AppSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LastInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/GameScene.h"
#include "game/ui/GameUI.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
struct Hud {
    testing_support::TestWorld world;
    Joystick* stick = nullptr;
    RectTransform* hint = nullptr;
    Hud() {
        game::RegisterScenes();
        SceneManager::LoadSceneNow(game::kGameSceneIndex);
        stick = world.scene().FindFirst<Joystick>(true);
        hint = world.scene().FindObject("Hint")->GetComponent<RectTransform>();
    }
    // A rectangle's corners in canvas space, as a share of the canvas (0..1 each way).
    static std::pair<Vector2, Vector2> OnScreen(const RectTransform& r) {
        Vector2 size = r.canvas()->size();
        UiRect own = r.rect();
        Vector2 lo = r.LocalToCanvas(own.min()) / size + Vector2(0.5f);
        Vector2 hi = r.LocalToCanvas(own.max()) / size + Vector2(0.5f);
        return {lo, hi};
    }
};
}  // namespace

// Portrait, landscape and back as the window is resized: the hint stays on screen at the bottom,
// and the stick rests at the bottom centre of a tall window and in the lower left corner of a wide one.
TEST(Hud, StickAndHintFitEveryWindowShape) {
    Hud h;
    struct Case {
        int width, height;
        bool corner;
    };
    for (const Case& c :
         {Case{540, 960, false}, Case{1280, 720, true}, Case{1080, 1920, false}, Case{1920, 1080, true}}) {
        Screen::SetSize(c.width, c.height);
        h.world.Frame();
        auto [lo, hi] = Hud::OnScreen(*h.hint);
        EXPECT_GE(lo.x, 0.0f) << c.width << "x" << c.height;
        EXPECT_LE(hi.x, 1.0f) << c.width << "x" << c.height;
        EXPECT_GE(lo.y, 0.0f) << c.width << "x" << c.height;
        EXPECT_LT(hi.y, 0.15f) << c.width << "x" << c.height;
        auto [blo, bhi] = Hud::OnScreen(*h.stick->background);
        Vector2 centre = (blo + bhi) * 0.5f;
        EXPECT_GE(blo.x, 0.0f);
        EXPECT_GE(blo.y, 0.0f);
        EXPECT_LT(centre.y, 0.4f) << c.width << "x" << c.height;
        if (c.corner) {
            EXPECT_LT(centre.x, 0.25f) << c.width << "x" << c.height;
            EXPECT_LT(bhi.x, lo.x) << "the stick and the hint overlap";
        } else {
            EXPECT_NEAR(centre.x, 0.5f, 0.01f) << c.width << "x" << c.height;
            EXPECT_GE(blo.y, hi.y - 0.005f) << "the stick and the hint overlap";
        }
    }
    Screen::SetSize(540, 960);
}

// The hint stays while the player has not driven (a press without a drag, a short tap of a key)
// and goes once the stick has been used for a second, for good.
TEST(Hud, DrivingHintHidesOnceThePlayerHasDriven) {
    Hud h;
    GameObject& hint = h.hint->gameObject();
    h.world.RunFor(3.0);
    EXPECT_TRUE(hint.activeSelf());
    Input::SetKey(Key::W, true);
    h.world.RunFor(0.5);
    Input::SetKey(Key::W, false);
    h.world.RunFor(1.0);
    EXPECT_TRUE(hint.activeSelf());
    Input::SetKey(Key::W, true);
    h.world.RunFor(0.6);
    Input::SetKey(Key::W, false);
    h.world.Frame();
    EXPECT_FALSE(hint.activeSelf());
    h.world.RunFor(2.0);
    EXPECT_FALSE(hint.activeSelf());
}

namespace {
// Hands the next frame one pointer event or one key press, as the window backend would.
struct OneEvent : engine::AppSystem {
    std::optional<PointerEvent> next;
    std::optional<Key> key;
    void BeginFrame() override {
        if (next) Input::PushPointer(*next);
        if (key) Input::SetKey(*key, true);
        next.reset();
        key.reset();
    }
};
}  // namespace

// The hints name what the player holds: a finger on the screen gives the touch wording (no keys
// named, nothing about Esc or Space), a key brings the keys back.
TEST(Hud, HintsNameTheInputInUse) {
    Hud h;
    auto feeder = std::make_unique<OneEvent>();
    OneEvent* events = feeder.get();
    h.world.app().AddSystem(std::move(feeder));
    auto* text = h.hint->gameObject().GetComponent<engine::Text>();
    GameObject* settings = h.world.scene().FindObject("Settings Screen");
    ASSERT_NE(settings, nullptr);
    engine::Transform* escHint = settings->transform().Find("Panel/Keys");
    ASSERT_NE(escHint, nullptr);
    auto* esc = escHint->gameObject().GetComponent<engine::Text>();
    settings->SetActive(true);  // both in sight: the road's hint and the settings' line
    h.hint->transform().parent()->parent()->gameObject().SetActive(true);
    engine::LastInput::SetTouch(false);
    h.world.Frame();
    EXPECT_EQ(text->text, "Drag to drive  (or WASD / arrows)");
    EXPECT_EQ(esc->text, "Esc closes");

    events->next = PointerEvent{PointerEvent::Type::Down, 1, Vector2(270.0f, 100.0f)};  // a finger
    h.world.Frame();
    events->next = PointerEvent{PointerEvent::Type::Up, 1, Vector2(270.0f, 100.0f)};
    h.world.Frame();
    EXPECT_EQ(text->text, "Drag to drive");
    EXPECT_EQ(esc->text, "");

    events->key = Key::Left;
    h.world.Frame();
    Input::SetKey(Key::Left, false);
    h.world.Frame();
    EXPECT_EQ(text->text, "Drag to drive  (or WASD / arrows)");
    engine::LastInput::SetTouch(false);
}

// While the window has lost the focus the game stands still and a PAUSED card lies over
// everything; it goes as the player comes back.
TEST(Hud, APausedCardShowsWhileTheGameIsPaused) {
    Hud h;
    GameObject* card = h.world.scene().FindObject("Pause Card");
    ASSERT_NE(card, nullptr);
    h.world.Frame();
    EXPECT_FALSE(card->activeInHierarchy());
    engine::Time::SetPaused(true);
    h.world.Frames(2);
    EXPECT_TRUE(card->activeInHierarchy());
    engine::Time::SetPaused(false);
    h.world.Frames(2);
    EXPECT_FALSE(card->activeInHierarchy());
}
