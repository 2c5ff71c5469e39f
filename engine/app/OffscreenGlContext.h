#pragma once
// A hidden game window with its GL context, for drawing the interface where there is no
// display (tests and the UI demo's picture): draw, read the pixels back, write a PNG.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Window.h"

namespace engine {

class GlRenderBackend;
class Scene;
class UiRenderer;

class OffscreenGlContext {
public:
    // None (with the reason in `error`) when no context can be made here.
    static std::unique_ptr<OffscreenGlContext> Create(int width, int height, std::string* error = nullptr);
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void Clear(float r, float g, float b);
    // RGBA, bottom row first.
    std::vector<unsigned char> ReadPixels() const;
    bool WritePng(const std::string& path) const;
    // Draws the scene's canvases over what is there.
    void DrawUi(Scene& scene);

private:
    OffscreenGlContext() = default;
    Window window_;
    int width_ = 0, height_ = 0;
    std::unique_ptr<GlRenderBackend> backend_;  // what the interface draws through
    std::unique_ptr<UiRenderer> renderer_;
};

}  // namespace engine
