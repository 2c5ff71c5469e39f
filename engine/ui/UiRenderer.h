#pragma once
// Draws every canvas of the scene over the frame the 3D renderer has drawn, with the current
// GL context: one shader for shapes, fills and glyphs, one buffer filled once a frame, one draw
// per canvas. The GL state it changes (program, buffers, blending, depth test, culling) is put
// back after. In the browser, a lost context's replacement gets its own shader, buffer and atlas.
#include <memory>
#include <vector>

#include "engine/scene/AppSystem.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;

class UiRenderer : public AppSystem {
public:
    UiRenderer();
    ~UiRenderer() override;
    int Order() const override { return 100; }  // after the 3D renderer
    void Render(Scene& scene) override;

    // Appends the faces of one canvas (no GL needed); `graphics` is a list to reuse.
    static void BuildCanvas(const Canvas& canvas, UiMesh& mesh);
    static void BuildCanvas(const Canvas& canvas, UiMesh& mesh, std::vector<Graphic*>& graphics);
    // Draws the scene's canvases into the current context's framebuffer of this size.
    void Draw(Scene& scene, int width, int height);
    // False once the GL set-up failed (logged once).
    bool usable() const { return !failed_; }

private:
    struct Gl;
    bool EnsureGl();
    struct Range {
        size_t first = 0, count = 0;  // vertices of one canvas in mesh_
    };
    std::unique_ptr<Gl> gl_;
    // Kept between frames, so a frame allocates nothing once they have grown.
    UiMesh mesh_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<Range> ranges_;
    bool failed_ = false;
    unsigned glGeneration_ = 0;  // of the context gl_ was made on (engine::BrowserGraphics)
    bool restoring_ = false;
};

}  // namespace engine
