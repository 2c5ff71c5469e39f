/*
 * Hands a mesh with its object's transform to the collector, testing the world box for visibility
 * in Submit but not in SubmitInView.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    // Without a mesh this is a zero-size box at the object's position.
    if (!mesh) return Bounds(transform().position(), Vector3(0.0f));
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Submit(RenderCollector& out) {
    if (!mesh) return;
    const Matrix4& m = transform().localToWorldMatrix();
    if (!out.Visible(mesh->bounds().Transformed(m))) return;
    out.Add(mesh, material, m, color);
}

void MeshRenderer::SubmitInView(RenderCollector& out) {
    if (mesh) out.Add(mesh, material, transform().localToWorldMatrix(), color);
}

}  // namespace engine
