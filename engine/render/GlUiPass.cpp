/*
 * Turns a list of interface triangles into pixels, with rounded and circular edges worked out per
 * pixel in the fragment shader rather than by extra geometry. Ready has to succeed before Draw
 * does anything: it builds the program and records the vertex layout that Draw binds again. A
 * nonzero program_ marks the GL objects as made, and all four methods test it. Release and Forget
 * both end with the names at zero, so a later Ready builds new objects.
 */
#include "engine/render/GlUiPass.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/platform/OpenGl.h"
#include "engine/render/GlShader.h"

namespace engine {

namespace {

// The location numbers must match the indices Ready passes to attr, since nothing looks these
// inputs up by name.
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

// Shapes 2 and 3 compute a signed distance d to the edge in canvas units, negative inside, and
// uPixels turns it into a fade one window pixel wide. For shape 2 with half size (10, 5) and
// radius 2, the point (10, 0) gives q = (2, -3) and d = 2 + 0 - 2 = 0, so alpha is halved right on
// the edge. Shape 1 takes its coverage from the atlas's red channel; other values stay solid. In
// the radial fill, a point straight right of the centre with sign 1 is at turn 0.25.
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

bool GlUiPass::Ready(bool gles) {
    if (program_) return true;
    if (failed_) return false;
    std::string error;
    program_ = GlShader::Build(gles, "mediump", kVertexBody, kFragmentBody, error);
    if (!program_) {
        failed_ = true;
        Debug::LogError("GlRenderBackend : the interface shader: " + error);
        return false;
    }
    uScale_ = glGetUniformLocation(program_, "uScale");
    uPixels_ = glGetUniformLocation(program_, "uPixels");
    uAtlas_ = glGetUniformLocation(program_, "uAtlas");

    // The array buffer binding is not part of vertex array state, so both bindings are saved and
    // put back separately.
    GLint oldVao = 0, oldBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &oldVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &oldBuffer);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Must be bound before the attr calls: glVertexAttribPointer records the buffer bound at that
    // moment into the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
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
    // Reads four floats in a row starting at radius, so the order of those UiVertex fields is part
    // of the shader's input.
    attr(5, 4, offsetof(UiVertex, radius));
    glBindVertexArray(GLuint(oldVao));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(oldBuffer));
    return true;
}

void GlUiPass::Draw(const std::vector<UiVertex>& vertices, const std::vector<UiBatch>& batches, unsigned texture,
                    int width, int height) {
    if (!program_ || vertices.empty()) return;
    // What we change, to put back.
    GLint oldProgram = 0, oldVao = 0, oldBuffer = 0, oldTex = 0, oldActive = 0;
    GLint oldSrcRgb = 0, oldDstRgb = 0, oldSrcA = 0, oldDstA = 0;
    GLint oldViewport[4] = {};
    glGetIntegerv(GL_CURRENT_PROGRAM, &oldProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &oldVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &oldBuffer);
    // The active unit is read before switching to unit 0, and the texture binding after it,
    // because that binding belongs to the unit; this pass only disturbs unit 0's.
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
    // Alpha gets its own source factor so that drawing over an opaque target keeps it opaque:
    // alpha 0.5 over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(uAtlas_, 0);

    // Every batch's vertices in one upload; each batch then draws its range.
    const size_t bytes = vertices.size() * sizeof(UiVertex);
    // Storage grows to twice the need, so a slowly growing interface doesn't reallocate each
    // frame. capacity_ starts at 0, which makes the first draw on a new buffer allocate it before
    // glBufferSubData writes there.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());
    // No positive scale equals -1, so the first batch drawn sets the uniforms, which may still
    // hold values for another window size.
    float lastScale = -1.0f;
    for (const UiBatch& batch : batches) {
        if (batch.count == 0 || batch.first + batch.count > vertices.size()) continue;
        const float k = batch.pixelsPerUnit;
        if (k != lastScale) {
            // Canvas positions are measured from the window's centre: at 800 pixels wide and k = 2
            // the factor is 0.005, so x = 200 lands on clip 1, the right edge.
            glUniform2f(uScale_, 2.0f * k / float(width), 2.0f * k / float(height));
            glUniform1f(uPixels_, k);
            lastScale = k;
        }
        glDrawArrays(GL_TRIANGLES, GLint(batch.first), GLsizei(batch.count));
    }

    // Unit 0 is still active here, so its texture goes back before the caller's active unit is
    // restored.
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

void GlUiPass::Release() {
    if (!program_) return;
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    // Zeroes the deleted names, so a second Release does nothing.
    Forget();
}

bool GlUiPass::Forget() {
    if (!program_) return false;
    // capacity_ goes with the buffer: a stale size would make the next Draw write into a new
    // buffer that has no storage.
    program_ = vao_ = vbo_ = 0;
    capacity_ = 0;
    failed_ = false;
    return true;
}

}  // namespace engine
