#pragma once
// Draws every canvas of the scene over the frame the 3D renderer has drawn, with the current
// GL context: one shader for shapes, fills and glyphs, one buffer, one draw per canvas. The
// GL state it changes (program, buffers, blending, depth test, culling) is put back after.
#include <memory>

#include "engine/app/AppSystem.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Scene;

class UiRenderer : public AppSystem {
public:
    UiRenderer();
    ~UiRenderer() override;
    int Order() const override { return 100; }  // after the 3D renderer
    void Render(Scene& scene) override;

    // Builds the faces of one canvas (no GL needed).
    static void BuildCanvas(const class Canvas& canvas, UiMesh& mesh);
    // Draws the scene's canvases into the current context's framebuffer of this size.
    void Draw(Scene& scene, int width, int height);
    // False once the GL set-up failed (logged once).
    bool usable() const { return !failed_; }

private:
    struct Gl;
    bool EnsureGl();
    std::unique_ptr<Gl> gl_;
    UiMesh mesh_;
    bool failed_ = false;
};

}  // namespace engine
