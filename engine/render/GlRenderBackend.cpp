/*
 * Draws a frame with OpenGL: the sky, then opaque and transparent batches of instanced meshes, and
 * separately the interface with its textures. Draw, CreateTexture and the interface calls first go
 * through FollowContext, which notices a replaced graphics context, forgets the old object names
 * and builds new ones. Meshes are uploaded when first drawn, cached by id and version, and swept
 * out some time after their owners are gone. The instances of a whole frame share one buffer,
 * which the batches read at running offsets. Construction, drawing and destruction need the GL
 * context to be current.
 */
#include "engine/render/GlRenderBackend.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/log/Debug.h"
#include "engine/platform/BrowserGraphics.h"
#include "engine/platform/OpenGl.h"
#include "engine/render/GlShader.h"

namespace engine {

namespace {

// Locations 0 to 2 advance per vertex and 3 to 7 per instance; Upload and DrawBatch use the same
// numbers, so change them together. The model matrix arrives as four columns because an attribute
// holds at most a vec4.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iTint;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = aColor * iTint;
    gl_Position = uViewProj * world;
}
)";

// The normal is normalised again because model scale and interpolation change its length. uSunDir
// is the way the light travels, hence the minus. Ambient light follows the normal's height: all
// sky at n.y = 1, an even mix at 0, all ground at -1. Fog grows linearly, so with start 50 and end
// 150 a point 100 away is half fogged; the 0.001 covers start equal to end. Unlit surfaces skip
// the lighting but still take fog.
const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uCamPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uUnlit;
uniform float uUseFog;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSunDir), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 lit = vColor.rgb * (ambient + uSunColor * sun);
    vec3 color = mix(lit, vColor.rgb, uUnlit);
    float dist = length(vWorld - uCamPos);
    float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) * uUseFog;
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// A full-screen triangle whose colour follows the view direction: the sky gradient.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Takes the pixel's point on the far plane back to world space and looks at its direction from the
// camera. Above the horizon the power brings the top colour in early: at a height of 0.5 the mix
// is already about 0.66. Below it the ground colour is complete at -0.25.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamPos);
    float up = dir.y;
    vec3 c = up > 0.0 ? mix(uHorizon, uTop, pow(up, 0.6)) : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// Returns 0 after logging when the build fails, and callers test for that before using the
// program.
unsigned Link(bool gles, const char* vertex, const char* fragment) {
    std::string error;
    unsigned program = GlShader::Build(gles, "highp", vertex, fragment, error);
    if (!program) Debug::LogError("GlRenderBackend : " + error);
    return program;
}

void Uniform3(int loc, const Vector3& v) {
    glUniform3f(loc, v.x, v.y, v.z);
}

}  // namespace

// Notes the generation its objects are made under, so that FollowContext and the destructor can
// tell whether they still exist.
GlRenderBackend::GlRenderBackend(bool gles) : gles_(gles) {
    BrowserGraphics::Watch();
    generation_ = BrowserGraphics::generation();
    CreateObjects();
}

GlRenderBackend::~GlRenderBackend() {
    if (generation_ != BrowserGraphics::generation()) return;  // they went with the lost context
    for (auto& [id, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
    for (auto& [id, name] : textures_) glDeleteTextures(1, &name);
    ui_.Release();
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &skyVao_);
    if (program_) glDeleteProgram(program_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
}

// Runs at construction and again for each new context. Uniform locations belong to one linked
// program, so they are looked up afresh every time.
void GlRenderBackend::CreateObjects() {
    program_ = Link(gles_, kMeshVertex, kMeshFragment);
    skyProgram_ = Link(gles_, kSkyVertex, kSkyFragment);
    if (program_) {
        uViewProj_ = glGetUniformLocation(program_, "uViewProj");
        uCamPos_ = glGetUniformLocation(program_, "uCamPos");
        uSunDir_ = glGetUniformLocation(program_, "uSunDir");
        uSunColor_ = glGetUniformLocation(program_, "uSunColor");
        uAmbSky_ = glGetUniformLocation(program_, "uAmbientSky");
        uAmbGround_ = glGetUniformLocation(program_, "uAmbientGround");
        uFogColor_ = glGetUniformLocation(program_, "uFogColor");
        uFog_ = glGetUniformLocation(program_, "uFog");
        uUnlit_ = glGetUniformLocation(program_, "uUnlit");
        uUseFog_ = glGetUniformLocation(program_, "uUseFog");
    }
    if (skyProgram_) {
        sInvViewProj_ = glGetUniformLocation(skyProgram_, "uInvViewProj");
        sCamPos_ = glGetUniformLocation(skyProgram_, "uCamPos");
        sTop_ = glGetUniformLocation(skyProgram_, "uTop");
        sHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
        sGround_ = glGetUniformLocation(skyProgram_, "uGround");
    }
    // The sky takes no vertex attributes, but a core profile still refuses to draw without a
    // vertex array bound.
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceVbo_);
}

// Returns false only while the context is lost. True does not promise working shaders, since a
// failed rebuild also ends in true; Draw checks ok() for that.
bool GlRenderBackend::FollowContext() {
    if (BrowserGraphics::contextLost()) return false;
    if (generation_ == BrowserGraphics::generation()) return true;
    // A fresh context: the old names mean nothing there (deleting them would only raise errors).
    // Meshes go up again as they are drawn, textures as their makers find them gone, and the
    // interface's shader before it next draws.
    generation_ = BrowserGraphics::generation();
    meshes_.clear();
    // lastTexture_ keeps counting, so an id handed out earlier cannot match a newer texture, and
    // HasTexture answers false until its maker creates another.
    textures_.clear();
    // Kept for CanDrawUi, where the interface's shader is built again and a failure can be
    // reported.
    uiRestoring_ = ui_.Forget();
    program_ = skyProgram_ = skyVao_ = instanceVbo_ = 0;
    // The new instance buffer has no storage yet, so its size starts over.
    instanceCapacity_ = 0;
    CreateObjects();
    if (!ok()) BrowserGraphics::ReportRestoreFailed("the scene's shaders did not build");
    return true;
}

std::string GlRenderBackend::Describe() const {
    // glGetString returns null on failure, for instance without a current context; a question mark
    // stands in.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?");
}

// Returns the mesh's GPU copy, sending the vertices only when the mesh is new or its version has
// changed. The reference points into meshes_, so do not keep it past a sweep or a context change.
GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const std::shared_ptr<const Mesh>& mesh) {
    // For an unknown id this adds an entry whose vao is 0, which leads into the set-up below.
    GpuMesh& g = meshes_[mesh->id()];
    if (g.vao && g.version == mesh->version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glEnableVertexAttribArray(0);
        // The call records whichever array buffer is bound at that moment, so the mesh's own
        // buffer has to be bound before it.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        for (int i = 3; i <= 7; ++i) {
            glEnableVertexAttribArray(GLuint(i));
            // A divisor of 1 moves these attributes on once per instance instead of once per
            // vertex. Their pointers are left to DrawBatch, since each batch starts elsewhere in
            // the shared buffer.
            glVertexAttribDivisor(GLuint(i), 1);
        }
    }
    // Each distinct corner once, and the triangles as indices into them (the element buffer
    // belongs to the vertex array, which is bound here).
    weld_.Weld(mesh->vertices);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(weld_.vertices().size() * sizeof(Vertex)), weld_.vertices().data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    if (weld_.wide())
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(weld_.wideIndices().size() * sizeof(uint32_t)),
                     weld_.wideIndices().data(), GL_DYNAMIC_DRAW);
    else
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(weld_.shortIndices().size() * sizeof(uint16_t)),
                     weld_.shortIndices().data(), GL_DYNAMIC_DRAW);
    // Must name the index width just uploaded, or the draw would misread the element buffer.
    g.indexType = weld_.wide() ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    g.count = weld_.indexCount();
    g.version = mesh->version();
    // Held weakly, so the cache does not keep a mesh alive and DropUnusedMeshes can see when it
    // has gone.
    g.owner = mesh;
    return g;
}

void GlRenderBackend::UploadInstances(const FrameData& frame) {
    // One upload into fresh storage for the whole frame. Rewriting one small buffer before each
    // draw, as it once did, made the driver finish the draws still reading it first: on software
    // GL every batch waited for the rasteriser threads.
    frameInstances_.clear();
    // Opaque before transparent, in list order, exactly as Draw walks the batches. Opaque batches
    // of 3 and 5 instances followed by a transparent one of 2 start at 0, 3 and 8.
    for (const auto* list : {&frame.opaque, &frame.transparent})
        for (const auto& b : *list)
            frameInstances_.insert(frameInstances_.end(), b.instances.begin(), b.instances.end());
    if (frameInstances_.empty()) return;
    const size_t bytes = frameInstances_.size() * sizeof(InstanceData);
    // The size only grows: after a frame of 1000 bytes, one of 800 still allocates 1000 and fills
    // the first 800.
    instanceCapacity_ = std::max(instanceCapacity_, bytes);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan last frame's
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), frameInstances_.data());
}

// Expects UploadInstances to have run for this frame and the mesh program to be in use.
// `firstInstance` is the batch's place in the shared buffer, counted in instances.
void GlRenderBackend::DrawBatch(const engine::DrawBatch& batch, size_t firstInstance) {
    if (batch.instances.empty()) return;
    GpuMesh& g = Upload(batch.mesh);
    // The start is given as a byte offset in the attribute pointers because OpenGL 3.3 and ES 3.0
    // have no draw call that takes a first instance.
    const size_t base = firstInstance * sizeof(InstanceData);
    // Bound after Upload, which may have left the mesh's own vertex buffer in its place; the
    // pointers below would then read vertices as instances.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBindVertexArray(g.vao);
    for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(
            GLuint(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
            reinterpret_cast<void*>(base + offsetof(InstanceData, model) + size_t(c) * sizeof(Vector4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, tint)));
    const Material* m = batch.material.get();
    // A batch without a material is drawn lit and with fog.
    glUniform1f(uUnlit_, m && m->unlit ? 1.0f : 0.0f);
    glUniform1f(uUseFog_, !m || m->fog ? 1.0f : 0.0f);
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GLenum(g.indexType), nullptr, GLsizei(batch.instances.size()));
    ++drawCalls_;
}

// Frees the copies of meshes nobody owns any more. erase returns the next entry, so the iterator
// advances only when nothing was removed.
void GlRenderBackend::DropUnusedMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderBackend::Draw(const FrameData& frame, int width, int height) {
    drawCalls_ = 0;
    if (!FollowContext()) return;  // nothing can be drawn until the browser gives it back
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(frame.clearColor.x, frame.clearColor.y, frame.clearColor.z, 1.0f);
    // glClear respects the depth mask, so with writes off the old depths would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    // Without a camera or working shaders the frame is just the clear colour.
    if (frame.hasCamera && ok()) {
        UploadInstances(frame);
        size_t firstInstance = 0;
        const EnvironmentData& env = frame.environment;
        // Sky first, behind everything, without touching depth.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glUseProgram(skyProgram_);
        Matrix4 inv = glm::inverse(frame.viewProjection);
        glUniformMatrix4fv(sInvViewProj_, 1, GL_FALSE, &inv[0][0]);
        Uniform3(sCamPos_, frame.cameraPosition);
        Uniform3(sTop_, env.skyTop);
        Uniform3(sHorizon_, env.skyHorizon);
        // The sky below the horizon takes the fog's colour, the same one distant ground fades
        // into.
        Uniform3(sGround_, env.fogColor);
        glBindVertexArray(skyVao_);
        // The vertex shader makes the corners (-1, -1), (3, -1) and (-1, 3) from the vertex
        // number, one triangle that covers the whole screen.
        glDrawArrays(GL_TRIANGLES, 0, 3);

        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so a surface drawn later can cover one at the same distance.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glUseProgram(program_);
        glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &frame.viewProjection[0][0]);
        Uniform3(uCamPos_, frame.cameraPosition);
        // The shader's dot product gives the right brightness only for a direction of length 1.
        Uniform3(uSunDir_, Vec3::Normalized(env.sunDirection));
        Uniform3(uSunColor_, env.sunColor);
        Uniform3(uAmbSky_, env.ambientSky);
        Uniform3(uAmbGround_, env.ambientGround);
        Uniform3(uFogColor_, env.fogColor);
        glUniform2f(uFog_, env.fogStart, env.fogEnd);
        glDisable(GL_BLEND);
        // Closed solids skip the faces turned away from the camera: they are behind the solid's
        // own front faces, and software GL spends most of a frame setting up triangles. The
        // camera's projection is left-handed, so a face that winds counter-clockwise seen from
        // its front shows clockwise on the screen (counter-clockwise when its instance mirrors).
        bool culling = false;
        // Mirrors GL's current front face so that glFrontFace is called only on a change. It
        // relies on GL being at counter-clockwise here, which is why that is set back after the
        // opaque batches.
        GLenum front = GL_CCW;
        for (const auto& b : frame.opaque) {
            if (b.mesh->backFaceCulling != culling) {
                culling = b.mesh->backFaceCulling;
                if (culling)
                    glEnable(GL_CULL_FACE);
                else
                    glDisable(GL_CULL_FACE);
            }
            const GLenum wanted = b.mirrored ? GL_CCW : GL_CW;
            if (culling && wanted != front) {
                front = wanted;
                glFrontFace(front);
            }
            DrawBatch(b, firstInstance);
            // Advances for every batch, in step with the order in which UploadInstances packed
            // them.
            firstInstance += b.instances.size();
        }
        // Transparent surfaces show both of their sides.
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);

        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by solid ones in front but write no depth, so they
        // do not cut each other out. They blend in the order the frame lists them.
        glDepthMask(GL_FALSE);
        for (const auto& b : frame.transparent) {
            DrawBatch(b, firstInstance);
            firstInstance += b.instances.size();
        }
    }
    // The state later systems (the UI canvas) start from.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Sweeping every 120th frame, about two seconds at 60 frames a second, spares the other frames
    // the walk. Frames skipped for a lost context do not count.
    if (++frames_ % 120 == 0) DropUnusedMeshes();
}

// Whether the interface can be drawn now, with its shader made ready on the current context.
bool GlRenderBackend::CanDrawUi() {
    if (!FollowContext()) return false;
    const bool ready = ui_.Ready(gles_);
    // Reported to the page only when the shader fails after a restore. Clearing the flag next
    // keeps the report from repeating every frame.
    if (!ready && uiRestoring_) BrowserGraphics::ReportRestoreFailed("the interface's shader did not build");
    uiRestoring_ = false;
    return ready;
}

// Makes a one-channel texture and returns its id, or 0 for an empty size or null pixels. The id is
// the backend's own number, not the GL name, so it stays unique across contexts.
TextureId GlRenderBackend::CreateTexture(int width, int height, const uint8_t* pixels) {
    if (width <= 0 || height <= 0 || !pixels) return 0;
    FollowContext();  // made on the context it will be drawn with
    // The binding and the alignment are put back afterwards, so a texture can be made in the
    // middle of other GL work.
    GLint oldTex = 0, oldAlign = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTex);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlign);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are packed without padding. At the default alignment of 4, a row 5 pixels wide would be
    // read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    // There are no mipmaps, and GL's default minifying filter needs them; without this the texture
    // would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlign);
    glBindTexture(GL_TEXTURE_2D, GLuint(oldTex));
    textures_[++lastTexture_] = name;
    return lastTexture_;
}

bool GlRenderBackend::HasTexture(TextureId texture) const {
    return textures_.count(texture) != 0;
}

void GlRenderBackend::DrawUi(const std::vector<UiVertex>& vertices, const std::vector<UiBatch>& batches,
                             TextureId texture, int width, int height) {
    if (vertices.empty() || width <= 0 || height <= 0 || !CanDrawUi()) return;
    auto it = textures_.find(texture);
    // An unknown id, such as one from a lost context, is passed on as GL name 0.
    ui_.Draw(vertices, batches, it == textures_.end() ? 0 : it->second, width, height);
}

// Reads the window's picture as four bytes per pixel, bottom row first as GL delivers it.
bool GlRenderBackend::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    // Empties out errors left by earlier calls, so the check at the end speaks for this read
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
