#pragma once
// Draws a shared mesh at its object's transform. Every renderer of the same mesh and material
// goes into one instanced draw.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshPtr m, MaterialPtr mat = Material::Default()) : mesh(std::move(m)) {
        material = std::move(mat);
    }

    MeshPtr mesh;

    // World-space box of the drawn mesh.
    Bounds bounds() const;
    void Submit(RenderCollector& out) override;
    void SubmitInView(RenderCollector& out) override;
    bool WorldBounds(Bounds& out) override {
        out = bounds();
        return true;
    }
};

}  // namespace engine
