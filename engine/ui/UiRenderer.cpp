#include "engine/ui/UiRenderer.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/platform/BrowserGraphics.h"
#include "engine/platform/OpenGl.h"
#include "engine/platform/Window.h"
#include "engine/render/GlShader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

const char* kVertexBody = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec4 aShape; // radius, shape, radial fill, radial sign
uniform vec2 uScale;                 // canvas units -> clip space
uniform float uPixels;               // window pixels per canvas unit
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape;
    gl_Position = vec4(aPos * uScale, 0.0, 1.0);
}
)";

const char* kFragmentBody = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vShape;
uniform sampler2D uAtlas;
uniform float uPixels;
out vec4 outColor;
void main() {
    float alpha = vColor.a;
    int shape = int(vShape.y + 0.5);
    if (shape == 1) {
        alpha *= texture(uAtlas, vUv).r;
    } else if (shape == 2) {
        vec2 q = abs(vLocal) - vHalf + vec2(vShape.x);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.x;
        alpha *= clamp(0.5 - d * uPixels, 0.0, 1.0);
    } else if (shape == 3) {
        float d = length(vLocal) - min(vHalf.x, vHalf.y);
        alpha *= clamp(0.5 - d * uPixels, 0.0, 1.0);
    }
    if (vShape.z < 1.0) {
        // Radial fill: keep the share of a turn from the top, clockwise (or counter-clockwise).
        float a = atan(vLocal.x * vShape.w, vLocal.y);
        float turn = a < 0.0 ? a / 6.2831853 + 1.0 : a / 6.2831853;
        if (turn > vShape.z) discard;
    }
    if (alpha <= 0.002) discard;
    outColor = vec4(vColor.rgb, alpha);
}
)";

}  // namespace

struct UiRenderer::Gl {
    GLuint program = 0, vao = 0, vbo = 0, atlas = 0;
    GLint uScale = -1, uPixels = -1, uAtlas = -1;
    size_t capacity = 0;
    // GL names are left to the context: the window (and with it the context) may already be
    // gone when the application shuts its systems down.
};

UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default;

void UiRenderer::BuildCanvas(const Canvas& canvas, UiMesh& mesh) {
    std::vector<Graphic*> graphics;
    BuildCanvas(canvas, mesh, graphics);
}

void UiRenderer::BuildCanvas(const Canvas& canvas, UiMesh& mesh, std::vector<Graphic*>& graphics) {
    RectTransform::FrozenLayout frozen;  // nothing moves while the faces are made
    canvas.GraphicsInDrawOrder(graphics);
    for (Graphic* g : graphics) {
        if (!g->isActiveAndEnabled()) continue;
        float groupAlpha = CanvasGroup::EffectiveAlpha(g->gameObject());
        if (groupAlpha <= 0.0f) continue;
        Color tint = g->stateTint;
        tint.w *= groupAlpha;
        g->Populate(mesh, tint);
    }
}

bool UiRenderer::EnsureGl() {
    if (BrowserGraphics::contextLost()) return false;  // the browser gives it back later
    if (gl_ && glGeneration_ != BrowserGraphics::generation()) {
        // A fresh context in place of a lost one: the old names are gone with it, so the shader,
        // the buffer and the font atlas are made again, and a failure here is the new context's.
        gl_.reset();
        failed_ = false;
        restoring_ = true;
    }
    if (gl_) return true;
    if (failed_) return false;
    if (!Window::HasCurrentContext()) return false;  // no window (yet): nothing to draw into
    glGeneration_ = BrowserGraphics::generation();
    auto gl = std::make_unique<Gl>();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        failed_ = true;
        Debug::LogError("UiRenderer : no GL context to draw the interface with");
        return false;
    }
    bool es = std::strstr(version, "OpenGL ES") != nullptr;
    std::string error;
    gl->program = GlShader::Build(es, "mediump", kVertexBody, kFragmentBody, error);
    if (!gl->program) {
        failed_ = true;
        Debug::LogError("UiRenderer : the interface shader: " + error);
        if (restoring_) BrowserGraphics::ReportRestoreFailed("the interface's shader did not build");
        return false;
    }
    restoring_ = false;
    gl->uScale = glGetUniformLocation(gl->program, "uScale");
    gl->uPixels = glGetUniformLocation(gl->program, "uPixels");
    gl->uAtlas = glGetUniformLocation(gl->program, "uAtlas");

    GLint oldVao = 0, oldBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &oldVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &oldBuffer);
    glGenVertexArrays(1, &gl->vao);
    glGenBuffers(1, &gl->vbo);
    glBindVertexArray(gl->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
    const GLsizei stride = sizeof(UiVertex);
    auto attr = [&](GLuint index, GLint count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attr(0, 2, offsetof(UiVertex, x));
    attr(1, 2, offsetof(UiVertex, u));
    attr(2, 4, offsetof(UiVertex, r));
    attr(3, 2, offsetof(UiVertex, lx));
    attr(4, 2, offsetof(UiVertex, hw));
    attr(5, 4, offsetof(UiVertex, radius));
    glBindVertexArray(GLuint(oldVao));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(oldBuffer));

    // The font atlas: one channel.
    GLint oldTex = 0, oldAlign = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTex);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlign);
    glGenTextures(1, &gl->atlas);
    glBindTexture(GL_TEXTURE_2D, gl->atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    try {
        Font& font = Font::Default();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font.atlas().data());
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        unsigned char none = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &none);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlign);
    glBindTexture(GL_TEXTURE_2D, GLuint(oldTex));
    gl_ = std::move(gl);
    return true;
}

void UiRenderer::Render(Scene& scene) {
    Draw(scene, Screen::width(), Screen::height());
}

void UiRenderer::Draw(Scene& scene, int width, int height) {
    Canvas::InDrawOrder(scene, canvases_);
    if (canvases_.empty() || width <= 0 || height <= 0) return;
    if (!EnsureGl()) return;

    // Every canvas's faces go into one buffer, uploaded once; each canvas then draws its range.
    mesh_.Clear();
    ranges_.clear();
    for (Canvas* canvas : canvases_) {
        const size_t first = mesh_.vertices.size();
        BuildCanvas(*canvas, mesh_, graphics_);
        ranges_.push_back({first, mesh_.vertices.size() - first});
    }
    if (mesh_.vertices.empty()) return;

    // What we change, to put back.
    GLint oldProgram = 0, oldVao = 0, oldBuffer = 0, oldTex = 0, oldActive = 0;
    GLint oldSrcRgb = 0, oldDstRgb = 0, oldSrcA = 0, oldDstA = 0;
    GLint oldViewport[4] = {};
    glGetIntegerv(GL_CURRENT_PROGRAM, &oldProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &oldVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &oldBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &oldActive);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTex);
    glGetIntegerv(GL_BLEND_SRC_RGB, &oldSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &oldDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &oldSrcA);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &oldDstA);
    glGetIntegerv(GL_VIEWPORT, oldViewport);
    GLboolean blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);

    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(gl_->program);
    glBindVertexArray(gl_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
    glBindTexture(GL_TEXTURE_2D, gl_->atlas);
    glUniform1i(gl_->uAtlas, 0);

    const size_t bytes = mesh_.vertices.size() * sizeof(UiVertex);
    if (bytes > gl_->capacity) {
        gl_->capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(gl_->capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), mesh_.vertices.data());
    float lastScale = -1.0f;
    for (size_t i = 0; i < canvases_.size(); ++i) {
        const Range& range = ranges_[i];
        if (range.count == 0) continue;
        const float k = canvases_[i]->scaleFactor();
        if (k != lastScale) {
            glUniform2f(gl_->uScale, 2.0f * k / float(width), 2.0f * k / float(height));
            glUniform1f(gl_->uPixels, k);
            lastScale = k;
        }
        glDrawArrays(GL_TRIANGLES, GLint(range.first), GLsizei(range.count));
    }

    glBindTexture(GL_TEXTURE_2D, GLuint(oldTex));
    glActiveTexture(GLenum(oldActive));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(oldBuffer));
    glBindVertexArray(GLuint(oldVao));
    glUseProgram(GLuint(oldProgram));
    glBlendFuncSeparate(GLenum(oldSrcRgb), GLenum(oldDstRgb), GLenum(oldSrcA), GLenum(oldDstA));
    if (!blend) glDisable(GL_BLEND);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    glViewport(oldViewport[0], oldViewport[1], oldViewport[2], oldViewport[3]);
}

}  // namespace engine
