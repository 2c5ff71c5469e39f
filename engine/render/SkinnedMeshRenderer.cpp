/*
 * Blends weighted shape offsets into a private copy of a shared mesh, on demand. Setters only mark
 * the copy stale; deformedMesh rebuilds it when bounds or Submit next asks. While all weights are
 * zero it returns the shared mesh itself, so undamaged objects with the same material can share
 * one instanced batch.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <stdexcept>

#include "engine/log/Format.h"
#include "engine/scene/Transform.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(MeshPtr mesh) {
    sharedMesh_ = std::move(mesh);
    // One zero weight per shape of the new mesh; weights set for the old mesh are lost.
    weights_.assign(size_t(blendShapeCount()), 0.0f);
    deformed_.reset();
    dirty_ = true;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float percent) {
    if (index < 0 || index >= int(weights_.size()))
        throw std::out_of_range(
            Format("SkinnedMeshRenderer : blend shape {0} of {1} does not exist", index, int(weights_.size())));
    // An unchanged weight does not cost a rebuild.
    if (weights_[size_t(index)] == percent) return;
    weights_[size_t(index)] = percent;
    dirty_ = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= int(weights_.size()))
        throw std::out_of_range(
            Format("SkinnedMeshRenderer : blend shape {0} of {1} does not exist", index, int(weights_.size())));
    return weights_[size_t(index)];
}

const MeshPtr& SkinnedMeshRenderer::deformedMesh() {
    if (!sharedMesh_) return sharedMesh_;
    bool anyWeight = false;
    for (float w : weights_) anyWeight |= (w != 0.0f);
    if (!anyWeight) {
        // The old copy may be out of date here, but a weight can only leave zero through the
        // setter, which marks it stale again.
        dirty_ = false;
        return sharedMesh_;
    }
    if (!deformed_) deformed_ = std::make_shared<Mesh>(sharedMesh_->name() + " (deformed)");
    if (dirty_) {
        // Restarts from the undeformed vertices, or offsets would pile up with each rebuild. At 50
        // percent k is 0.5, so a delta of 0.2 moves a vertex by 0.1.
        deformed_->vertices = sharedMesh_->vertices;
        for (size_t s = 0; s < weights_.size(); ++s) {
            float k = weights_[s] / 100.0f;
            if (k == 0.0f) continue;
            const auto& deltas = sharedMesh_->blendShapes[s].deltas;
            for (size_t v = 0; v < deltas.size() && v < deformed_->vertices.size(); ++v)
                deformed_->vertices[v].position += deltas[v] * k;
        }
        deformed_->RecalculateNormals();
        deformed_->MarkChanged();
        dirty_ = false;
    }
    return deformed_;
}

Bounds SkinnedMeshRenderer::bounds() {
    const MeshPtr& m = deformedMesh();
    // Without a mesh the box has no size and sits at the object's position.
    if (!m) return Bounds(transform().position(), Vector3(0.0f));
    return m->bounds().Transformed(transform().localToWorldMatrix());
}

void SkinnedMeshRenderer::Submit(RenderCollector& out) {
    const MeshPtr& m = deformedMesh();
    if (!m) return;
    const Matrix4& world = transform().localToWorldMatrix();
    if (!out.Visible(m->bounds().Transformed(world))) return;
    out.Add(m, material, world, color);
}

}  // namespace engine
