#pragma once
// One frame as the renderer submits it: the camera, the environment, and draw batches. Opaque
// batches group every instance of one mesh with one material (one instanced draw each);
// blended batches come sorted far to near.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Plane.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

struct InstanceData {
    Matrix4 model{1.0f};
    Vector4 tint{1.0f};
};

struct DrawBatch {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    std::vector<InstanceData> instances;
    float sortDistance = 0.0f;  // blended batches: distance to the camera
    // Opaque batches of meshes with back-face culling: the instances' transforms mirror, so
    // their faces wind the other way round on the screen.
    bool mirrored = false;
};

struct EnvironmentData {
    Vector3 sunDirection = Vec3::Normalized(Vector3(-0.4f, -1.0f, 0.55f));  // the way the light travels
    Vector3 sunColor{1.0f, 0.95f, 0.85f};
    Vector3 ambientSky{0.50f, 0.56f, 0.66f};
    Vector3 ambientGround{0.30f, 0.27f, 0.24f};
    Vector3 fogColor{0.74f, 0.83f, 0.92f};
    float fogStart = 60.0f;
    float fogEnd = 220.0f;
    Vector3 skyTop{0.32f, 0.55f, 0.88f};
    Vector3 skyHorizon{0.78f, 0.87f, 0.95f};
};

struct FrameData {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    Vector3 cameraPosition{0.0f};
    Quaternion cameraRotation{1, 0, 0, 0};
    Vector4 clearColor{0.5f, 0.7f, 0.9f, 1.0f};
    EnvironmentData environment;
    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> transparent;
    bool hasCamera = false;
    // Looked at while collecting: every moving renderer, and the static ones in the grid's cells
    // that can be seen.
    int renderersVisited = 0;
    int staticVisited = 0;
    int staticRenderers = 0;

    int instanceCount() const;
    // Triangles handed to the GPU, every instance counted.
    long triangleCount() const;
    // Empties the frame; the batches' storage is kept for the next one.
    void Clear();
    // A new empty batch at the end of `list` (opaque or transparent).
    DrawBatch& AddBatch(std::vector<DrawBatch>& list);
    // Joins neighbours among the (sorted) blended batches that draw the same mesh in the same
    // material into one instanced draw: a draw's instances are drawn one after the other, so
    // everything blends as before, in fewer draws (the trees' and cars' shadows, smoke).
    void JoinBlendedNeighbours();

private:
    std::vector<DrawBatch> spare_;
};

// What renderers write into while a frame is collected.
class RenderCollector {
public:
    explicit RenderCollector(FrameData& frame, const std::array<Plane, 6>* planes);

    const FrameData& frame() const { return frame_; }
    // False when a box (world space) is outside the view.
    bool Visible(const Bounds& worldBounds) const;
    void Add(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<const Material>& material,
             const Matrix4& model, const Vector4& tint);
    // Sorts the blended batches far to near and joins neighbours of one mesh and material; call
    // once at the end.
    void Finish();

private:
    FrameData& frame_;
    const std::array<Plane, 6>* planes_;
    struct Key {
        uint64_t mesh;
        const Material* material;
        bool mirrored;
        bool operator==(const Key& o) const {
            return mesh == o.mesh && material == o.material && mirrored == o.mirrored;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()(k.mesh * 2 + uint64_t(k.mirrored)) ^
                   (std::hash<const void*>()(k.material) << 1);
        }
    };
    std::unordered_map<Key, size_t, KeyHash> index_;
};

}  // namespace engine
