/*
 * Owns a hidden SDL window, its GL context and a UiRenderer, so that the interface can be drawn
 * and saved without showing anything. Create either returns a complete object or releases its
 * window and reports why. Clear and DrawUi make the context current before drawing; ReadPixels and
 * WritePng read whichever context is current, so they belong after one of those.
 */
#include "engine/ui/OffscreenGlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "engine/ui/UiRenderer.h"

namespace engine {

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(int width, int height, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<OffscreenGlContext> {
        if (error) *error = why;
        return nullptr;
    };
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no video: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* w = SDL_CreateWindow("carchase ui", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return fail(std::string("no window: ") + SDL_GetError());
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) {
        // The message is copied before the window is destroyed, since later SDL calls may replace
        // the error text.
        std::string why = std::string("no GL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(w);
        return fail(why);
    }
    SDL_GL_MakeCurrent(w, c);
    std::unique_ptr<OffscreenGlContext> ctx(new OffscreenGlContext());
    ctx->window_ = w;
    ctx->context_ = c;
    ctx->width_ = width;
    ctx->height_ = height;
    // Made after the context is current, so that GL calls in its constructor have a context to
    // work in.
    ctx->renderer_ = std::make_unique<UiRenderer>();
    return ctx;
}

OffscreenGlContext::~OffscreenGlContext() {
    // Teardown runs in reverse order of creation: the renderer while its context still exists,
    // then the context, then its window.
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

void OffscreenGlContext::Clear(float r, float g, float b) {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
    glViewport(0, 0, width_, height_);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<unsigned char> OffscreenGlContext::ReadPixels() const {
    // Four bytes per pixel without row padding, so a 2 x 3 picture takes 24 bytes; the pack
    // alignment of 1 matches this.
    std::vector<unsigned char> px(size_t(width_) * size_t(height_) * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Nothing here swaps buffers, so the drawn picture is still in the back buffer.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

bool OffscreenGlContext::WritePng(const std::string& path) const {
    std::vector<unsigned char> px = ReadPixels();
    // GL gives the bottom row first and PNG wants the top row first. The flip flag is global to
    // stb_image_write, so it is put back to 0 for other writers.
    stbi_flip_vertically_on_write(1);
    int ok = stbi_write_png(path.c_str(), width_, height_, 4, px.data(), width_ * 4);
    stbi_flip_vertically_on_write(0);
    return ok != 0;
}

void OffscreenGlContext::DrawUi(Scene& scene) {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
    renderer_->Draw(scene, width_, height_);
}

}  // namespace engine
