// Larger text at the player's wish: a text grows up to the scene's factor only as far as its box
// has room, never past where it reached at its own size.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"

namespace {

using engine::Font;
using engine::UiRect;

TEST(TextScale, AFontFitsATextToItsBoxBetweenItsOwnSizeAndTheLargest) {
    Font& font = Font::Default();
    const float wide = font.MeasureLine("PLAY", 50.0f);
    struct Case {
        const char* what;
        std::string text;
        UiRect box;
        bool wrap;
        float expectLo, expectHi;  // the fitted size lies in [lo, hi]
    } cases[] = {
        {"room to spare: the largest", "PLAY", {-500, -100, 1000, 200}, false, 75.0f, 75.0f},
        {"exactly its own width: about its own size", "PLAY", {0, 0, wide, 100}, false, 50.0f, 50.5f},
        {"too wide already: its own size", "PLAY", {0, 0, wide * 0.5f, 100}, false, 50.0f, 50.0f},
        {"held by the width in between", "PLAY", {0, 0, wide * 1.2f, 200}, false, 59.0f, 60.5f},
        {"held by the box's height", "PLAY", {-500, 0, 1000, 60}, false, 52.0f, 70.0f},
    };
    for (const Case& c : cases) {
        const float size = font.FitSize(c.text, 50.0f, 75.0f, c.box, c.wrap);
        EXPECT_GE(size, c.expectLo) << c.what;
        EXPECT_LE(size, c.expectHi) << c.what;
    }
    // A wrapped text takes more lines as it grows, and stops where the lines fill the box.
    const std::string words = "Tap HIT! when the needle is green";
    const UiRect box{-300, -100, 600, 200};
    const float size = font.FitSize(words, 40.0f, 80.0f, box, true);
    EXPECT_GT(size, 40.0f);
    EXPECT_LT(size, 80.0f);
    for (const std::string& line : font.BreakLines(words, size, box.width, true))
        EXPECT_LE(font.MeasureLine(line, size), box.width + 0.5f) << line;
    EXPECT_GE(font.BreakLines(words, size, box.width, true).size(), 2u);
}

// The scene's factor reaches every text at once, and the grown words stay inside the box.
TEST(TextScale, TheScenesFactorGrowsItsTextsWithinTheirBoxes) {
    ui_test::UiWorld u;
    engine::Text* roomy = engine::UiBuilder::Label(u.root(), "Roomy", "Garage", 50.0f, engine::Vector2(0.0f),
                                                   engine::Vector2(900.0f, 200.0f), engine::Colors::white);
    engine::Text* tight = engine::UiBuilder::Label(u.root(), "Tight", "Garage", 50.0f, engine::Vector2(0.0f, 400.0f),
                                                   engine::Vector2(10.0f, 10.0f), engine::Colors::white);
    u.world.Frame();
    engine::UiRect roomyAt100, tightAt100, ink;
    ASSERT_TRUE(roomy->InkRect(roomyAt100));
    ASSERT_TRUE(tight->InkRect(tightAt100));

    u.world.scene().System<engine::TextScale>().factor = 1.5f;
    ASSERT_TRUE(roomy->InkRect(ink));
    EXPECT_NEAR(ink.width, roomyAt100.width * 1.5f, roomyAt100.width * 0.05f);
    const engine::UiRect box = roomy->rectTransform().rect();
    EXPECT_GE(ink.x, box.x);
    EXPECT_LE(ink.x + ink.width, box.x + box.width);
    // A text that spills over its box at its own size is left as it was.
    ASSERT_TRUE(tight->InkRect(ink));
    EXPECT_FLOAT_EQ(ink.width, tightAt100.width);

    u.world.scene().System<engine::TextScale>().factor = 1.0f;
    ASSERT_TRUE(roomy->InkRect(ink));
    EXPECT_FLOAT_EQ(ink.width, roomyAt100.width);
}

}  // namespace
