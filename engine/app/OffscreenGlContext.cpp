/*
 * Draws the interface into a hidden window and gives the picture back as pixels or a PNG. A
 * picture starts with Clear, goes on with DrawUi and ends with ReadPixels or WritePng. Clear and
 * DrawUi make this context current; the reading calls rely on it still being so.
 */
#include "engine/app/OffscreenGlContext.h"

#include "engine/app/Application.h"
#include "engine/platform/OpenGl.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(int width, int height, std::string* error) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<OffscreenGlContext> ctx(new OffscreenGlContext());
    if (!ctx->window_.Open("carchase ui", width, height, true, Application::vSyncCount() > 0)) {
        if (error) *error = ctx->window_.error();
        return nullptr;
    }
    ctx->width_ = width;
    ctx->height_ = height;
    ctx->backend_ = std::make_unique<GlRenderBackend>(ctx->window_.gles());
    ctx->renderer_ = std::make_unique<UiRenderer>(*ctx->backend_);
    return ctx;
}

OffscreenGlContext::~OffscreenGlContext() {
    // Deleting GL objects acts on the current context, which may be another window's by now. The
    // renderer goes first because it draws through the backend.
    window_.MakeCurrent();
    renderer_.reset();
    backend_.reset();  // its GL objects go while the context is still there
}

void OffscreenGlContext::Clear(float r, float g, float b) {
    window_.MakeCurrent();
    glViewport(0, 0, width_, height_);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<unsigned char> OffscreenGlContext::ReadPixels() const {
    std::vector<unsigned char> px(size_t(width_) * size_t(height_) * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Nothing here swaps the buffers, so the finished drawing is still in the back one.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

bool OffscreenGlContext::WritePng(const std::string& path) const {
    return RenderSystem::WritePng(path, width_, height_, ReadPixels());
}

void OffscreenGlContext::DrawUi(Scene& scene) {
    window_.MakeCurrent();
    renderer_->Draw(scene, width_, height_);
}

}  // namespace engine
