/*
 * Checks and stores a triangle mesh, and builds a Bullet shape from it with the scale worked into
 * a copy of the vertices. Bullet reads indices_ and scaled_ in place, so both, and mesh_, must
 * outlive the shape.
 */
#include "engine/physics/MeshCollider.h"

#include <stdexcept>

#include "engine/log/Format.h"
#include "engine/physics/BulletBridge.h"

namespace engine {

// Defined here because destroying mesh_ needs the full Bullet type, which the header only
// declares.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    // Both checks come before any member changes, so a throw leaves the previous mesh in place.
    if (indices.size() % 3 != 0)
        throw std::invalid_argument(Format("MeshCollider: {0} indices do not make whole triangles", indices.size()));
    for (int i : indices)
        if (i < 0 || size_t(i) >= vertices.size())
            throw std::invalid_argument(Format("MeshCollider: index {0} outside {1} vertices", i, vertices.size()));
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

btCollisionShape* MeshCollider::CreateShape(const Vector3& scale) const {
    if (indices_.empty()) return new btEmptyShape();
    scaled_.clear();
    scaled_.reserve(vertices_.size() * 3);
    for (const Vector3& v : vertices_) {
        Vector3 s = v * scale;
        scaled_.push_back(s.x);
        scaled_.push_back(s.y);
        scaled_.push_back(s.z);
    }
    btIndexedMesh part;
    part.m_numTriangles = int(indices_.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    // Strides are in bytes: with four-byte ints and floats, a triangle and a vertex take 12 each.
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = int(vertices_.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(scaled_.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    mesh_ = std::make_unique<btTriangleIndexVertexArray>();
    mesh_->addIndexedMesh(part, PHY_INTEGER);
    return new btBvhTriangleMeshShape(mesh_.get(), true);
}

}  // namespace engine
