#pragma once
// Static scenery from a triangle mesh (ground, ramps, kerbs), in the object's local frame.
// It never becomes part of a moving body, even under one.
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;
    // Three indices per triangle. Throws std::invalid_argument for a count that is not a multiple
    // of three or an index outside the vertices.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

protected:
    btCollisionShape* CreateShape(const Vector3& scale) const override;
    bool CanBeDynamic() const override { return false; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    mutable std::vector<float> scaled_;  // vertex data the Bullet mesh points at
    mutable std::unique_ptr<btTriangleIndexVertexArray> mesh_;
};

}  // namespace engine
