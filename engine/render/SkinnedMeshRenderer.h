#pragma once
// A deformable mesh: blend-shape weights in percent (0 intact .. 100 the full shape; other
// values extrapolate) move the shared mesh's vertices, and the deformed copy is drawn.
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(MeshPtr m, MaterialPtr mat = Material::Default()) {
        SetSharedMesh(std::move(m));
        material = std::move(mat);
    }

    const MeshPtr& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(MeshPtr mesh);

    int blendShapeCount() const { return sharedMesh_ ? sharedMesh_->blendShapeCount() : 0; }
    // An index outside the mesh's shapes throws std::out_of_range.
    void SetBlendShapeWeight(int index, float percent);
    float GetBlendShapeWeight(int index) const;

    // The mesh as drawn now (shared mesh plus the weighted shapes).
    const MeshPtr& deformedMesh();
    Bounds bounds();
    void Submit(RenderCollector& out) override;

private:
    MeshPtr sharedMesh_;
    MeshPtr deformed_;
    std::vector<float> weights_;
    bool dirty_ = true;
};

}  // namespace engine
