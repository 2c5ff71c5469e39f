#pragma once
// Where a collected frame goes: the OpenGL backend draws it; the null backend (headless runs,
// benchmarks) drops it. The interface is drawn through it too, over the frame: the backend
// keeps the interface's shader, its vertex stream and its textures (the font atlas).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderList.h"
#include "engine/render/UiVertex.h"

namespace engine {

// A texture the backend keeps for whoever made it; 0 is none. An id is never given out twice.
using TextureId = uint32_t;

// A run of the interface's triangles that share one scale: one canvas's faces.
struct UiBatch {
    size_t first = 0, count = 0;  // vertices
    float pixelsPerUnit = 1.0f;   // window pixels per canvas unit
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const FrameData& frame, int width, int height) = 0;
    // RGBA rows bottom-up of the frame just drawn; false when there are no pixels.
    virtual bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) = 0;
    virtual std::string Describe() const = 0;

    // False while the interface cannot be drawn (no graphics, a lost browser context, its
    // shader did not build): nothing is worth preparing for DrawUi then.
    virtual bool CanDrawUi() = 0;
    // A texture of one byte a pixel (a coverage mask: the font atlas), rows tightly packed,
    // sampled linearly and clamped at its edges.
    virtual TextureId CreateTexture(int width, int height, const uint8_t* pixels) = 0;
    // False for a texture the backend no longer has: a lost browser context takes them all, and
    // whoever made one makes it again.
    virtual bool HasTexture(TextureId texture) const = 0;
    // Blends `vertices` (canvas units, centred on the window) over what is in the window's
    // framebuffer of this size, batch by batch, glyphs cut from `texture`; no depth test, no
    // culling. The state it changes is put back after.
    virtual void DrawUi(const std::vector<UiVertex>& vertices, const std::vector<UiBatch>& batches, TextureId texture,
                        int width, int height) = 0;
};

class NullRenderBackend : public RenderBackend {
public:
    void Draw(const FrameData&, int, int) override { ++frames; }
    bool ReadPixels(int, int, std::vector<uint8_t>&) override { return false; }
    std::string Describe() const override { return "null"; }
    bool CanDrawUi() override { return false; }
    TextureId CreateTexture(int, int, const uint8_t*) override { return 0; }
    bool HasTexture(TextureId) const override { return false; }
    void DrawUi(const std::vector<UiVertex>&, const std::vector<UiBatch>&, TextureId, int, int) override {}
    long frames = 0;
};

}  // namespace engine
