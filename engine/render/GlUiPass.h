#pragma once
// The interface's drawing on OpenGL, for the GL backend: one shader for shapes, fills and
// glyphs, one vertex buffer filled once a frame, one draw per batch (a canvas). The shader and
// the buffer are made on first use; the GL state a draw changes (program, buffers, texture,
// blending, depth test, culling, viewport) is put back after it.
#include <cstddef>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class GlUiPass {
public:
    // Builds the shader and the vertex array on the current context the first time; false when
    // the shader did not build (logged once, and not tried again on this context).
    bool Ready(bool gles);
    // `texture` is a GL texture name (0: glyphs show nothing). Needs Ready.
    void Draw(const std::vector<UiVertex>& vertices, const std::vector<UiBatch>& batches, unsigned texture, int width,
              int height);
    // Deletes its GL objects; their context is current.
    void Release();
    // Lets go of its GL names without deleting them: the context they were made on is gone. True
    // when it had made them (the next Ready makes them again on the new context).
    bool Forget();

private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    int uScale_ = -1, uPixels_ = -1, uAtlas_ = -1;
    size_t capacity_ = 0;  // bytes of vbo_
    bool failed_ = false;
};

}  // namespace engine
