#pragma once
// A flat coloured rectangle in its object's x-y plane, centred on the object (world-space bars
// and signs). Its width in the parent's units is size.x times the object's local x scale.
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() { material = Material::Transparent(); }
    Vector2 size{1.0f, 1.0f};  // local units
    bool faceCamera = false;   // turn to the camera (billboard) instead of keeping the object's rotation

    float width() const { return size.x; }
    Bounds bounds() const;
    void Submit(RenderCollector& out) override;

    // The shared unit quad (-0.5..0.5 in x and y, normal along -z).
    static const MeshPtr& QuadMesh();
};

}  // namespace engine
