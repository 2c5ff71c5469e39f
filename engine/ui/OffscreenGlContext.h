#pragma once
// A hidden window with a GL 3.3 core context, for drawing the interface where there is no
// display (tests and the UI demo's picture): draw, read the pixels back, write a PNG.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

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
    // Clears to `background` and draws the scene's canvases.
    void DrawUi(Scene& scene);

private:
    OffscreenGlContext() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    std::unique_ptr<class UiRenderer> renderer_;
};

}  // namespace engine
