/*
 * Numbers meshes and derives their normals and bounds from the vertices. Edits go in first, then
 * RecalculateNormals if shapes changed, then MarkChanged, which leaves normals alone.
 */
#include "engine/render/Mesh.h"

namespace engine {

namespace {
// Counts up from 1, so 0 is never handed out.
uint64_t NextMeshId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return int(i);
    return -1;
}

void Mesh::RecalculateNormals() {
    // Adding 2 to i, not subtracting from size(), keeps an empty mesh from wrapping round; one or
    // two leftover vertices keep their normals.
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        Vector3 n = Vec3::Normalized(glm::cross(vertices[i + 1].position - vertices[i].position,
                                                vertices[i + 2].position - vertices[i].position));
        vertices[i].normal = vertices[i + 1].normal = vertices[i + 2].normal = n;
    }
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++version_;
}

}  // namespace engine
