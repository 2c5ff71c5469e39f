// The racer pointer in the game's own HUD: wherever the racer is, in every window shape, the
// pointer and its label stay clear of the pills, the progress bar, the gear and the driving
// stick, inside the screen; and they keep out of sight while a panel is open.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/guidance/HudClearance.h"
#include "game/guidance/PointerIcon.h"
#include "game/guidance/PointerManager.h"
#include "game/racers/RacerAI.h"
#include "game/scene/GameScene.h"
#include "game/ui/UISettingsScreen.h"
#include "support/OnTheRoad.h"
#include "support/TestWorld.h"

namespace {

using engine::RectTransform;
using engine::UiRect;
using engine::Vector2;
using engine::Vector3;

// Both comparisons on each axis are strict, so rectangles that only share an edge do not overlap:
// with a from x 0 to 10 and b starting at x 10, b.x < a.x + a.width is 10 < 10, false.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The box round everything the pointer draws (badge, tip, label), in canvas units.
UiRect DrawnBox(const engine::Transform& holder) {
    UiRect box{1e30f, 1e30f, -2e30f, -2e30f};
    bool any = false;
    // A lambda has no name to call itself by, so it receives itself as `self`. The written-out
    // void return type is needed because the body calls `self` before a return type could be
    // deduced.
    auto visit = [&](auto&& self, const engine::Transform& t) -> void {
        for (const engine::Transform* child : t.children()) {
            const auto* rect = child->gameObject().GetComponent<RectTransform>();
            const auto* graphic = child->gameObject().GetComponent<engine::Graphic>();
            // Only enabled graphics add to the box, but the walk goes on below a child without
            // one, so a graphic inside a plain container still counts. The holder's own rectangle
            // is not measured.
            if (rect && graphic && graphic->enabled()) {
                const UiRect b = game::HudClearance::CanvasBounds(*rect);
                // The first rectangle is taken as it is, so the huge starting numbers never enter
                // a min or max. After that the box grows to the union: x from 0 to 10 joined with
                // 5 to 30 gives 0 to 30, width 30.
                const Vector2 lo = any ? glm::min(box.min(), b.min()) : b.min();
                const Vector2 hi = any ? glm::max(box.max(), b.max()) : b.max();
                box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
                any = true;
            }
            self(self, *child);
        }
    };
    visit(visit, holder);
    return box;
}

// The real game scene in a test world, with raw pointers into it that last only as long as `world`
// does. The scenes must be registered before one can be loaded by its index, and the pointer and
// racer can only be looked up after that load.
struct Game {
    testing_support::TestWorld world;
    game::PointerManager* pointer = nullptr;
    game::RacerAI* racer = nullptr;
    Game() {
        game::RegisterScenes();
        engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
        pointer = world.scene().FindFirst<game::PointerManager>(true);
        // There is no break, so the last active racer in the list is kept. With none active
        // `racer` stays null, which the test using it asserts against.
        for (game::RacerAI* r : game::RacerAI::AllRacers())
            if (r->gameObject().activeSelf()) racer = r;
    }
    engine::Transform& Holder() const { return *pointer->_pointerIcon->transform().parent(); }
    // Gives null when the HUD object, the path below it or the RectTransform is absent, so a
    // renamed HUD element fails an assertion under its own name instead of crashing.
    RectTransform* Rect(const std::string& path) {
        engine::GameObject* hud = world.scene().FindObject("HUD");
        engine::Transform* t = hud ? hud->transform().Find(path) : nullptr;
        return t ? t->gameObject().GetComponent<RectTransform>() : nullptr;
    }
};

TEST(PointerOnTheHud, ItNeverMeetsTheHudOrTheStickInAnyWindowShape) {
    Game game;
    testing_support::LeaveGarage(game.world);
    game.world.RunFor(1.0);
    ASSERT_TRUE(game.pointer && game.racer);
    const std::pair<const char*, RectTransform*> hud[] = {
        {"money pill", game.Rect("Game UI/Money Bar")},
        {"level pill", game.Rect("Game UI/In Game Screen/Level Bar")},
        {"progress bar", game.Rect("Game UI/In Game Screen/Progress Bar")},
        {"gear", game.Rect("Game UI/In Game Screen/Settings Button")},
        {"stick", game.Rect("Game UI/In Game Screen/Joystick/Background")},
    };
    RectTransform* stickArea = game.Rect("Game UI/In Game Screen/Joystick");
    ASSERT_TRUE(stickArea);
    // Each element must exist and be on show, otherwise the pointer would be kept clear of
    // something the player does not see.
    for (const auto& [name, rect] : hud) ASSERT_TRUE(rect && rect->gameObject().activeInHierarchy()) << name;

    // Skips the wait the pointer otherwise has before it first appears.
    game.pointer->ShowImmediately();
    const engine::Transform& car = *game.pointer->_playerTransform;
    struct Window {
        int width, height;
        float smallest;       // the least share of its own size the pointer may be shrunk to
        bool overSticksArea;  // the band under the bars is thinner than the pointer at that size:
                              // it may reach over the top of the stick's (empty) touch area
    };
    for (const Window w : {Window{540, 960, 1.0f, false}, Window{1080, 1920, 1.0f, false},
                           Window{1280, 720, 0.7f, false}, Window{844, 390, 0.5f, true}}) {
        const std::string shape = std::to_string(w.width) + "x" + std::to_string(w.height);
        engine::Screen::SetSize(w.width, w.height);
        // The HUD gets two frames in the new window shape before anything is measured.
        game.world.Frames(2);
        engine::Canvas* canvas = game.Holder().gameObject().GetComponent<RectTransform>()->canvas();
        // Canvas coordinates have their origin in the middle, so a canvas 800 wide runs from -400
        // to 400.
        const Vector2 half = canvas->size() * 0.5f;
        const UiRect screen{-half.x, -half.y, 2.0f * half.x, 2.0f * half.y};
        // All round the car, near and far, and high above it; in view and off the screen.
        std::vector<Vector3> places{car.position() + Vector3(0.0f, 300.0f, 0.0f)};
        // 24 directions at three distances, with the place overhead, make 73 places per window.
        // Angle 0 is +z and 90 is +x.
        for (int a = 0; a < 360; a += 15)
            for (float d : {6.0f, 40.0f, 250.0f})
                places.push_back(car.position() +
                                 d * Vector3(std::sin(glm::radians(float(a))), 0.0f, std::cos(glm::radians(float(a)))));
        // These make sure that both ways of placing the pointer, over a racer in view and at the
        // screen's edge, were really tried in this shape.
        bool sawInView = false, sawOffScreen = false;
        for (const Vector3& at : places) {
            game.racer->transform().SetPosition(at);
            game.pointer->nearestRacer = game.racer;
            // Passing true makes the pointer jump to its goal. With false it would only move part
            // of the way, and the box would be measured somewhere between two places.
            game.pointer->UpdatePointerPosition(true);
            (game.pointer->inCameraBounds ? sawInView : sawOffScreen) = true;
            const UiRect box = DrawnBox(game.Holder());
            const std::string where = shape + " racer at " + std::to_string(int(at.x - car.position().x)) + ", " +
                                      std::to_string(int(at.z - car.position().z));
            EXPECT_GE(box.x, screen.x) << where;
            EXPECT_LE(box.x + box.width, screen.x + screen.width) << where;
            EXPECT_GE(box.y, screen.y) << where;
            EXPECT_LE(box.y + box.height, screen.y + screen.height) << where;
            for (const auto& [name, rect] : hud)
                EXPECT_FALSE(Overlap(box, game::HudClearance::CanvasBounds(*rect))) << where << " covers the " << name;
            if (!w.overSticksArea) {
                EXPECT_FALSE(Overlap(box, game::HudClearance::CanvasBounds(*stickArea)))
                    << where << " covers the stick's area";
            }
            // The label's scale is read because the icon also shrinks over a near racer, which has
            // nothing to do with the room on the screen.
            EXPECT_GE(game.pointer->distanceText->transform().localScale().x, w.smallest - 1e-4f) << where;
        }
        EXPECT_TRUE(sawInView && sawOffScreen) << shape;
    }
    // The size is set through a static call and not on this test's world, so it is put back for
    // the tests that follow.
    engine::Screen::SetSize(540, 960);
}

TEST(PointerOnTheHud, ItHidesWhileTheGarageOrTheSettingsAreOpen) {
    Game game;
    ASSERT_TRUE(game.pointer);
    // The holder can be out of sight in two ways, switched off or faded to nothing by a canvas
    // group, so both are asked.
    auto seen = [&] {
        return game.Holder().gameObject().activeInHierarchy() &&
               engine::CanvasGroup::EffectiveAlpha(game.Holder().gameObject()) > 0.0f;
    };
    game.pointer->ShowImmediately();  // the tutorial's early show, still in the garage
    game.world.Frame();
    EXPECT_FALSE(seen()) << "over the garage";
    testing_support::LeaveGarage(game.world);
    game.world.RunFor(1.0);  // the splash that takes the garage away has cleared
    EXPECT_TRUE(seen());
    auto* settings = game.world.scene().FindFirst<game::UISettingsScreen>(true);
    ASSERT_TRUE(settings);
    settings->gameObject().SetActive(true);
    game.world.Frame();
    EXPECT_FALSE(seen()) << "over the settings";
    // Being out of sight must not clear the target, since the direction arrow turns to the racer
    // the pointer stands for.
    EXPECT_TRUE(game.pointer->ShownRacer()) << "hidden, it still stands for its racer";
    settings->gameObject().SetActive(false);
    game.world.Frame();
    EXPECT_TRUE(seen());
}

}  // namespace
