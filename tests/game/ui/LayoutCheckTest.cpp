#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/LayoutCheck.h"
#include "support/TestWorld.h"

using engine::UiBuilder;
using engine::Vector2;
using game::LayoutCheck;

namespace {

// A 1080 x 1920 canvas (one unit a pixel) to lay small screens out on.
struct Screen {
    testing_support::TestWorld world;
    engine::Transform* root = nullptr;
    Screen() {
        engine::Screen::SetSize(1080, 1920);
        root = &UiBuilder::Canvas(world.scene(), "Canvas")->transform();
    }
    ~Screen() { engine::Screen::SetSize(540, 960); }
    engine::Text* Words(engine::Transform& parent, const std::string& name, const Vector2& at) {
        return UiBuilder::Label(parent, name, "WORDS", 60.0f, at, Vector2(400.0f, 80.0f));
    }
    std::vector<std::string> Faults() {
        world.Frame();
        return LayoutCheck::Faults(LayoutCheck::Collect(world.scene()), Vector2(1080.0f, 1920.0f));
    }
};

bool Mentions(const std::vector<std::string>& faults, const std::string& a, const std::string& b) {
    for (const std::string& f : faults)
        if (f.find(a) != std::string::npos && f.find(b) != std::string::npos) return true;
    return false;
}

}  // namespace

// Texts on their own pills, apart from each other and well inside: nothing to say. Two texts on
// top of each other, a text past the screen's edge and a control under a later text are listed.
TEST(LayoutCheck, ListsOverlapsAndWhatLeavesTheScreen) {
    Screen s;
    engine::Image* pill = UiBuilder::Panel(*s.root, "Pill", Vector2(0.0f, 600.0f), Vector2(500.0f, 120.0f),
                                           engine::Colors::white);
    s.Words(pill->transform(), "On Its Pill", Vector2(0.0f));
    s.Words(*s.root, "Alone", Vector2(0.0f, 300.0f));
    EXPECT_TRUE(s.Faults().empty());

    s.Words(*s.root, "First", Vector2(0.0f, -200.0f));
    s.Words(*s.root, "Second", Vector2(40.0f, -210.0f));
    s.Words(*s.root, "Off", Vector2(560.0f, 0.0f));
    UiBuilder::MakeButton(*s.root, "Button", "", Vector2(0.0f, -600.0f), Vector2(300.0f, 120.0f), engine::Colors::white);
    s.Words(*s.root, "Over The Button", Vector2(0.0f, -640.0f));
    const std::vector<std::string> faults = s.Faults();
    EXPECT_TRUE(Mentions(faults, "Second", "overlaps text Canvas/First")) << faults.size();
    EXPECT_TRUE(Mentions(faults, "Canvas/Off", "leaves the screen"));
    EXPECT_TRUE(Mentions(faults, "Over The Button", "overlaps control Canvas/Button"));
    EXPECT_FALSE(Mentions(faults, "On Its Pill", ""));
    EXPECT_EQ(faults.size(), 3u);
}

// A declared panel may lie over the HUD; a hint drawn over that panel may not; a hand that points
// at a control may lie over that control only.
TEST(LayoutCheck, DeclaredLayersCoverOnlyWhatTheySay) {
    Screen s;
    engine::Text* hud = s.Words(*s.root, "Hud", Vector2(0.0f, 200.0f));
    engine::Button* target =
        UiBuilder::MakeButton(*s.root, "Target", "", Vector2(0.0f, -500.0f), Vector2(300.0f, 120.0f), engine::Colors::white);
    engine::Image* panel =
        UiBuilder::Panel(*s.root, "Panel", Vector2(0.0f, 200.0f), Vector2(800.0f, 300.0f), engine::Colors::white);
    panel->gameObject().AddComponent<engine::LayoutLayer>()->why = "a modal panel";
    EXPECT_TRUE(s.Faults().empty()) << "the panel lies over the HUD on purpose";

    s.Words(*s.root, "Hint", Vector2(100.0f, 250.0f));
    engine::Image* hand =
        UiBuilder::Panel(*s.root, "Hand", Vector2(0.0f, -500.0f), Vector2(100.0f), engine::Colors::white);
    hand->gameObject().AddComponent<engine::LayoutLayer>()->over = &target->gameObject();
    std::vector<std::string> faults = s.Faults();
    EXPECT_TRUE(Mentions(faults, "Canvas/Hint", "overlaps shape Canvas/Panel"));
    EXPECT_FALSE(Mentions(faults, "Canvas/Hand", ""));
    EXPECT_FALSE(Mentions(faults, "Canvas/Hud", ""));

    hand->rectTransform().SetAnchoredPosition(Vector2(0.0f, 200.0f));  // the hand strays onto the HUD text
    panel->gameObject().SetActive(false);
    faults = s.Faults();
    EXPECT_TRUE(Mentions(faults, "Canvas/Hand", "overlaps text Canvas/Hud"));
    (void)hud;
}

// A layer for over the panels only (the frame times) may lie on a panel but not on the HUD.
TEST(LayoutCheck, APanelsOnlyLayerStaysOffTheHud) {
    Screen s;
    s.Words(*s.root, "Money", Vector2(0.0f, 800.0f));
    engine::Image* panel =
        UiBuilder::Panel(*s.root, "Panel", Vector2(0.0f, -300.0f), Vector2(800.0f, 300.0f), engine::Colors::white);
    panel->gameObject().AddComponent<engine::LayoutLayer>()->why = "a modal panel";
    engine::Text* times = s.Words(*s.root, "Times", Vector2(0.0f, -300.0f));
    times->gameObject().AddComponent<engine::LayoutLayer>()->panelsOnly = true;
    EXPECT_TRUE(s.Faults().empty());
    times->rectTransform().SetAnchoredPosition(Vector2(30.0f, 800.0f));
    EXPECT_TRUE(Mentions(s.Faults(), "Canvas/Times", "overlaps text Canvas/Money"));
}

// Nothing solid may lie over the racer the camera frames, a declared layer neither, unless the
// layer comes out of it (the coin born on a wreck).
TEST(LayoutCheck, OnlyALayerLeavingTheWorldMayLieOverTheFramedRacer) {
    Screen s;
    engine::Image* coin =
        UiBuilder::Panel(*s.root, "Coin", Vector2(0.0f), Vector2(110.0f), engine::Colors::white, engine::Image::Shape::Circle);
    auto* layer = coin->gameObject().AddComponent<engine::LayoutLayer>();
    layer->why = "the coin";
    s.world.Frame();
    std::vector<LayoutCheck::Element> elements = LayoutCheck::Collect(s.world.scene());
    LayoutCheck::Element racer;
    racer.kind = LayoutCheck::Kind::World;
    racer.rect = {-100.0f, -60.0f, 200.0f, 120.0f};
    racer.name = "Racer";
    racer.order = -1;
    elements.push_back(racer);
    EXPECT_TRUE(Mentions(LayoutCheck::Faults(elements, Vector2(1080.0f, 1920.0f)), "Canvas/Coin", "hides world Racer"));
    layer->overWorld = true;
    EXPECT_TRUE(LayoutCheck::Faults(elements, Vector2(1080.0f, 1920.0f)).empty());
}
