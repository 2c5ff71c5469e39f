#pragma once
// Draws every canvas of the scene over the frame the 3D renderer has drawn, through the render
// backend: one buffer of faces made once a frame, one batch per canvas, glyphs cut from the font
// atlas the backend keeps (made again when a browser's lost context took it).
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/scene/AppSystem.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;

class UiRenderer : public AppSystem {
public:
    // Draws through `backend`, which lasts as long as frames are drawn with it; the renderer's
    // destructor never calls it (it may already be gone when the application shuts down).
    explicit UiRenderer(RenderBackend& backend);
    int Order() const override { return 100; }  // after the 3D renderer
    void Render(Scene& scene) override;

    // Appends the faces of one canvas (no graphics needed); `graphics` is a list to reuse.
    static void BuildCanvas(const Canvas& canvas, UiMesh& mesh);
    static void BuildCanvas(const Canvas& canvas, UiMesh& mesh, std::vector<Graphic*>& graphics);
    // Draws the scene's canvases into the window's framebuffer of this size.
    void Draw(Scene& scene, int width, int height);

private:
    RenderBackend& backend_;
    TextureId atlas_ = 0;
    // Kept between frames, so a frame allocates nothing once they have grown.
    UiMesh mesh_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<UiBatch> batches_;
};

}  // namespace engine
