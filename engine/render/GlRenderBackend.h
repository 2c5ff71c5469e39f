#pragma once
// Draws frames with OpenGL 3.3 core, keeping to what it shares with OpenGL ES 3.0 (vertex and
// fragment shaders, vertex arrays, instanced draws); the shaders' #version line is picked when
// the context is known. The interface goes over a frame through GlUiPass, with the textures
// this backend keeps. Needs a current context for its whole life; in the browser it makes its
// objects again on the fresh context a lost one is replaced with (engine::BrowserGraphics).
#include <memory>
#include <unordered_map>

#include "engine/render/GlUiPass.h"
#include "engine/render/IndexedMesh.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GlRenderBackend : public RenderBackend {
public:
    // `gles`: the context speaks OpenGL ES 3.0 (phones, browsers) rather than desktop 3.3 core.
    explicit GlRenderBackend(bool gles = false);
    ~GlRenderBackend() override;

    void Draw(const FrameData& frame, int width, int height) override;
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) override;
    std::string Describe() const override;
    // The interface's shader on the current context (a failure to make it again on a browser's
    // fresh context is said on the page).
    bool CanDrawUi() override;
    TextureId CreateTexture(int width, int height, const uint8_t* pixels) override;
    bool HasTexture(TextureId texture) const override;
    void DrawUi(const std::vector<UiVertex>& vertices, const std::vector<UiBatch>& batches, TextureId texture,
                int width, int height) override;
    // False when the shaders did not build (the reason is in the log).
    bool ok() const { return program_ != 0 && skyProgram_ != 0; }
    int lastDrawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ebo = 0;
        int count = 0;  // indices
        unsigned indexType = 0;
        uint64_t version = 0;
        std::weak_ptr<const Mesh> owner;
    };
    void CreateObjects();
    // False while the context is lost; after it came back, the programs and buffers are new.
    bool FollowContext();
    GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
    // Draws a batch whose instances start `firstInstance` instances into the frame's buffer.
    void DrawBatch(const engine::DrawBatch& batch, size_t firstInstance);
    // Every batch's instances in one buffer, uploaded once a frame before the first draw.
    void UploadInstances(const FrameData& frame);
    void DropUnusedMeshes();

    bool gles_;
    unsigned generation_ = 0;  // of the context the objects below were made on
    unsigned program_ = 0;
    unsigned skyProgram_ = 0;
    unsigned skyVao_ = 0;
    unsigned instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    std::vector<InstanceData> frameInstances_;  // kept between frames for its storage
    int drawCalls_ = 0;
    long frames_ = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    IndexedMesh weld_;  // kept between uploads for its storage
    GlUiPass ui_;
    // Made again on a fresh context: a failure then is said on the page.
    bool uiRestoring_ = false;
    std::unordered_map<TextureId, unsigned> textures_;  // their GL names
    TextureId lastTexture_ = 0;
    // uniform locations
    int uViewProj_ = -1, uCamPos_ = -1, uSunDir_ = -1, uSunColor_ = -1, uAmbSky_ = -1, uAmbGround_ = -1;
    int uFogColor_ = -1, uFog_ = -1, uUnlit_ = -1, uUseFog_ = -1;
    int sInvViewProj_ = -1, sCamPos_ = -1, sTop_ = -1, sHorizon_ = -1, sGround_ = -1;
};

}  // namespace engine
