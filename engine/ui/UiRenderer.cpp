/*
 * Turns the scene's canvases into one vertex buffer and a list of batches, then passes both to the
 * backend in a single call. Render supplies the window's size to Draw, which checks that there is
 * something to draw and that an atlas texture exists before it builds any faces. BuildCanvas
 * appends to the mesh without clearing it, so Draw clears the mesh once per frame.
 */
#include "engine/ui/UiRenderer.h"

#include <exception>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

UiRenderer::UiRenderer(RenderBackend& backend) : backend_(backend) {}

void UiRenderer::BuildCanvas(const Canvas& canvas, UiMesh& mesh) {
    std::vector<Graphic*> graphics;
    BuildCanvas(canvas, mesh, graphics);
}

void UiRenderer::BuildCanvas(const Canvas& canvas, UiMesh& mesh, std::vector<Graphic*>& graphics) {
    RectTransform::FrozenLayout frozen;  // nothing moves while the faces are made
    canvas.GraphicsInDrawOrder(graphics);
    for (Graphic* g : graphics) {
        if (!g->isActiveAndEnabled()) continue;
        // Group alpha scales the tint's alpha: a tint of 0.5 under a group of 0.5 is populated at
        // 0.25.
        float groupAlpha = CanvasGroup::EffectiveAlpha(g->gameObject());
        if (groupAlpha <= 0.0f) continue;
        Color tint = g->stateTint;
        tint.w *= groupAlpha;
        g->Populate(mesh, tint);
    }
}

void UiRenderer::Render(Scene& scene) {
    Draw(scene, Screen::width(), Screen::height());
}

void UiRenderer::Draw(Scene& scene, int width, int height) {
    Canvas::InDrawOrder(scene, canvases_);
    if (canvases_.empty() || width <= 0 || height <= 0) return;
    if (!backend_.CanDrawUi()) return;
    if (!backend_.HasTexture(atlas_)) {
        // The font atlas: one channel of coverage.
        try {
            Font& font = Font::Default();
            atlas_ = backend_.CreateTexture(font.atlasWidth(), font.atlasHeight(), font.atlas().data());
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
            // A single texel of zero coverage stands in for the font, so a failed load is not
            // repeated while the backend keeps that texture.
            const uint8_t none = 0;
            atlas_ = backend_.CreateTexture(1, 1, &none);
        }
    }

    // Every canvas's faces go into one buffer; each canvas then draws its range at its scale.
    mesh_.Clear();
    batches_.clear();
    for (Canvas* canvas : canvases_) {
        const size_t first = mesh_.vertices.size();
        BuildCanvas(*canvas, mesh_, graphics_);
        // A canvas without faces gets no batch. If two canvases add 12 and 6 vertices, their
        // ranges are {0, 12} and {12, 6}.
        if (mesh_.vertices.size() > first)
            batches_.push_back({first, mesh_.vertices.size() - first, canvas->scaleFactor()});
    }
    if (mesh_.vertices.empty()) return;
    backend_.DrawUi(mesh_.vertices, batches_, atlas_, width, height);
}

}  // namespace engine
