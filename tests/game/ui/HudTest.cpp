#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/GameScene.h"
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
