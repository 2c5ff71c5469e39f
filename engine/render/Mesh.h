#pragma once
// A flat-shaded triangle mesh: three vertices per triangle, each with its face normal and a
// colour (materials multiply it), plus blend shapes (per-vertex position offsets at 100 %).
// Meshes are shared between renderers through shared_ptr; the GPU copy follows `version()`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

namespace engine {

struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0, 1, 0};
    Vector4 color{1.0f};
};

struct BlendShape {
    std::string name;
    std::vector<Vector3> deltas;  // one per vertex, the offset at full weight
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");

    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }
    // Bumped by every change; the renderer re-uploads when it differs from its copy.
    uint64_t version() const { return version_; }

    std::vector<Vertex> vertices;
    std::vector<BlendShape> blendShapes;
    // Every triangle winds counter-clockwise seen from the side its normal points to, and its
    // back is never meant to be seen (closed solids, surfaces seen from above): the opaque pass
    // then skips the triangles that face away from the camera, which are hidden anyway.
    bool backFaceCulling = false;

    int vertexCount() const { return int(vertices.size()); }
    int blendShapeCount() const { return int(blendShapes.size()); }
    int GetBlendShapeIndex(const std::string& shapeName) const;
    const Bounds& bounds() const { return bounds_; }

    // Face normals from the winding of each triangle.
    void RecalculateNormals();
    void RecalculateBounds();
    // Call after editing vertices: recomputes bounds and bumps the version.
    void MarkChanged();

private:
    std::string name_;
    uint64_t id_;
    uint64_t version_ = 1;
    Bounds bounds_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
