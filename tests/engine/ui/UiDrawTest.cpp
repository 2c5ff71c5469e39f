#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/BrowserGraphics.h"
#include "engine/app/OffscreenGlContext.h"
#include "engine/platform/OpenGl.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
struct Px {
    int r, g, b;
};
Px At(const std::vector<unsigned char>& px, int w, int x, int y) {  // y from the bottom
    size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}
}  // namespace

// Draws shapes, a radial fill and text into a hidden GL 3.3 window and reads the pixels back.
TEST(UiDraw, ShapesFillsAndTextReachThePixels) {
    std::string why;
    auto ctx = OffscreenGlContext::Create(540, 960, &why);
    if (!ctx) GTEST_SKIP() << "no GL context here: " << why;
    ui_test::UiWorld u;
    Screen::SetSize(540, 960);  // half the reference: 2 canvas units per pixel
    UiBuilder::Panel(u.root(), "Red", Vector2(-270, 0), Vector2(200, 200), Color(1, 0, 0, 1));
    UiBuilder::Panel(u.root(), "Circle", Vector2(270, 0), Vector2(300, 300), Color(0, 1, 0, 1), Image::Shape::Circle);
    Image* ring = UiBuilder::Panel(u.root(), "Ring", Vector2(0, 600), Vector2(300, 300), Color(0, 0, 1, 1));
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillAmount = 0.25f;  // the quarter clockwise from the top: upper right
    Text* t = UiBuilder::Label(u.root(), "Text", "HELLO", 120, Vector2(0, -600), Vector2(900, 200));
    t->outline = true;
    glEnable(GL_DEPTH_TEST);
    ctx->Clear(0, 0, 0);
    ctx->DrawUi(u.world.scene());
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));  // left as found
    std::vector<unsigned char> px = ctx->ReadPixels();
    const int w = 540;
    // Canvas (x, y) -> pixel (x / 2 + 270, y / 2 + 480).
    Px red = At(px, w, 135, 480);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g, 10);
    Px centre = At(px, w, 405, 480);
    EXPECT_GT(centre.g, 240);
    Px corner = At(px, w, 405 + 70, 480 + 70);  // inside the square, outside the circle
    EXPECT_LT(corner.g, 10);
    EXPECT_GT(At(px, w, 270 + 30, 780 + 30).b, 240);  // upper right of the ring: filled
    EXPECT_LT(At(px, w, 270 - 30, 780 - 30).b, 10);   // lower left: cut away
    int white = 0, dark = 0;
    for (int y = 180 - 50; y < 180 + 50; ++y)
        for (int x = 70; x < 470; ++x) {
            Px p = At(px, w, x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200)
                ++white;
            else
                ++dark;
        }
    EXPECT_GT(white, 500);  // the letters
    EXPECT_GT(dark, white);
    ctx->WritePng(::testing::TempDir() + "/ui-draw.png");
}

// A browser's lost context, given back: nothing is drawn meanwhile, then the interface makes its
// shader, buffer and font atlas again and the letters reach the pixels as before.
TEST(UiDraw, AContextGivenBackGetsItsShaderBufferAndAtlasAgain) {
    std::string why;
    auto ctx = OffscreenGlContext::Create(270, 480, &why);
    if (!ctx) GTEST_SKIP() << "no GL context here: " << why;
    ui_test::UiWorld u;
    Screen::SetSize(270, 480);
    UiBuilder::Label(u.root(), "Text", "HELLO", 200, Vector2(0, 0), Vector2(1000, 300));
    auto lit = [&] {
        std::vector<unsigned char> px = ctx->ReadPixels();
        int n = 0;
        for (size_t i = 0; i < px.size(); i += 4) n += px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200;
        return n;
    };
    ctx->Clear(0, 0, 0);
    ctx->DrawUi(u.world.scene());
    const int before = lit();
    ASSERT_GT(before, 200);
    BrowserGraphics::NoteLost();
    ctx->Clear(0, 0, 0);
    ctx->DrawUi(u.world.scene());
    EXPECT_EQ(lit(), 0);
    BrowserGraphics::NoteRestored();
    ctx->Clear(0, 0, 0);
    ctx->DrawUi(u.world.scene());
    EXPECT_EQ(lit(), before);
}
