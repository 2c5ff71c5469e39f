// The hit bar read without colour: worth more is lighter and taller, so the best segment stands
// out in grey, and the choice acts at the next frame either way.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"
#include "game/core/ComfortSettings.h"
#include "game/rules/GameRules.h"
#include "game/ui/PlainHitBar.h"

namespace {

using engine::Vector2;

// The segments come from the game's own rules, but each starts with the same red and the same
// height of 84, so any difference after the frame is the component's doing.
TEST(PlainHitBar, TheBestSegmentIsTheLightestAndTallestAndTheChoiceActsAtOnce) {
    ui_test::UiWorld u;
    auto* bar = u.root().gameObject().AddComponent<game::PlainHitBar>();
    const engine::Color red(0.85f, 0.27f, 0.23f, 1.0f);
    const game::HitBarRule rule = game::GameRules::Load(game::GameRules::DefaultPath()).hitBar;
    for (int i = 0; i < rule.Count(); ++i) {
        engine::Image* cell = engine::UiBuilder::Panel(u.root(), "Segment", Vector2(90.0f * float(i), 0.0f),
                                                       Vector2(84.0f, 84.0f), red);
        bar->segments.push_back({cell, rule.MultiplierOf(i), red, 84.0f});
    }
    bar->bestMultiplier = rule.BestMultiplier();
    game::ComfortSettings::SetPlainHitBar(true);
    u.world.Frame();
    // The reference stays valid because no segment is added after this point.
    const auto& best = bar->segments[size_t(rule.BestSegment())];
    for (const auto& s : bar->segments) {
        // Equal red and green channels tell grey from the starting red, where they are 0.85 and
        // 0.27.
        EXPECT_NEAR(s.image->color.x, s.image->color.y, 1e-6f);  // grey
        // Segments that share the best multiplier are passed over; each one worth less must be
        // darker by more than 0.2, and shorter.
        if (s.multiplier < best.multiplier) {
            EXPECT_LT(s.image->color.x, best.image->color.x - 0.2f) << "x" << s.multiplier;
            EXPECT_LT(s.image->rectTransform().size().y, best.image->rectTransform().size().y) << "x" << s.multiplier;
        }
    }
    EXPECT_NEAR(best.image->rectTransform().size().y, 84.0f, 1e-3f);
    // Switching off must bring back the colour and height given with each segment, again within
    // one frame.
    game::ComfortSettings::SetPlainHitBar(false);
    u.world.Frame();
    for (const auto& s : bar->segments) {
        EXPECT_EQ(s.image->color, red);
        EXPECT_NEAR(s.image->rectTransform().size().y, 84.0f, 1e-3f);
    }
}

}  // namespace
