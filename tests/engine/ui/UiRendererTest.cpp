#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

// Takes what the interface hands a backend, without graphics.
class RecordingBackend : public NullRenderBackend {
public:
    bool canDraw = true;
    std::vector<TextureId> textures;  // those it still has
    TextureId last = 0;
    int made = 0;
    struct Drawn {
        size_t vertices = 0;
        std::vector<UiBatch> batches;
        TextureId texture = 0;
        int width = 0, height = 0;
    };
    std::vector<Drawn> drawn;

    bool CanDrawUi() override { return canDraw; }
    TextureId CreateTexture(int, int, const uint8_t*) override {
        ++made;
        textures.push_back(++last);
        return last;
    }
    bool HasTexture(TextureId t) const override {
        for (TextureId have : textures)
            if (have == t) return true;
        return false;
    }
    void DrawUi(const std::vector<UiVertex>& vertices, const std::vector<UiBatch>& batches, TextureId texture,
                int width, int height) override {
        drawn.push_back({vertices.size(), batches, texture, width, height});
    }
};

}  // namespace

// Each canvas with faces is one batch at its own scale, back to front, the batches end to end
// over one buffer; a canvas with nothing to show adds no batch. The font atlas is made once and
// made again only when the backend has lost it; a backend that cannot draw is handed nothing.
TEST(UiRenderer, DrawsEachCanvasAsABatchAtItsScaleWithTheAtlasTheBackendHas) {
    ui_test::UiWorld u;  // 1080 x 1920: the main canvas has one window pixel per unit
    UiBuilder::Panel(u.root(), "Back", Vector2(0), Vector2(300, 300), Colors::white);
    UiBuilder::Canvas(u.world.scene(), "Empty", 1);
    GameObject* top = UiBuilder::Canvas(u.world.scene(), "Top", 2);
    top->GetComponent<Canvas>()->referenceResolution = Vector2(540, 960);  // two pixels a unit
    UiBuilder::Panel(top->transform(), "Front", Vector2(0), Vector2(100, 100), Colors::white);
    UiBuilder::Label(top->transform(), "Words", "GO", 40, Vector2(0, 200), Vector2(300, 100));
    u.world.Frame();

    RecordingBackend backend;
    UiRenderer ui(backend);
    ui.Draw(u.world.scene(), 1080, 1920);
    ui.Draw(u.world.scene(), 1080, 1920);
    ASSERT_EQ(backend.drawn.size(), 2u);
    EXPECT_EQ(backend.made, 1);
    const RecordingBackend::Drawn& d = backend.drawn.back();
    EXPECT_EQ(d.texture, backend.textures.front());
    EXPECT_EQ(d.width, 1080);
    EXPECT_EQ(d.height, 1920);
    ASSERT_EQ(d.batches.size(), 2u);
    EXPECT_EQ(d.batches[0].first, 0u);
    EXPECT_EQ(d.batches[0].count, 6u);  // the back panel's quad
    EXPECT_FLOAT_EQ(d.batches[0].pixelsPerUnit, 1.0f);
    EXPECT_EQ(d.batches[1].first, 6u);
    EXPECT_EQ(d.batches[0].count + d.batches[1].count, d.vertices);
    EXPECT_GT(d.batches[1].count, 6u);  // the front panel and the letters
    EXPECT_FLOAT_EQ(d.batches[1].pixelsPerUnit, 2.0f);

    backend.textures.clear();  // a lost browser context took it
    ui.Draw(u.world.scene(), 1080, 1920);
    EXPECT_EQ(backend.made, 2);
    EXPECT_EQ(backend.drawn.back().texture, backend.last);

    backend.canDraw = false;
    backend.textures.clear();
    ui.Draw(u.world.scene(), 1080, 1920);
    EXPECT_EQ(backend.drawn.size(), 3u);
    EXPECT_EQ(backend.made, 2);
}
