#pragma once
// Builds flat-shaded low-poly meshes from simple solids. Every face gets its own normal pointing
// away from the solid's inside and winds counter-clockwise seen from there, so the result lights
// correctly and may skip its back faces (Mesh::backFaceCulling, on for what Build makes).
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    // A triangle facing away from `inside`.
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector4& color, const Vector3& inside);
    // A triangle facing along `normal` (for open surfaces such as road decks and decals).
    void TriangleFacing(const Vector3& a, const Vector3& b, const Vector3& c, const Vector4& color,
                        const Vector3& normal);
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector4& color,
              const Vector3& inside);
    // A flat rectangle on the ground plane (normal up) at height y, from (x0, z0) to (x1, z1).
    void GroundRect(float x0, float z0, float x1, float z1, float y, const Vector4& color);

    void Box(const Vector3& center, const Vector3& size, const Vector4& color);
    void Box(const Vector3& center, const Vector3& size, const Vector4& sides, const Vector4& top);
    // A box rotated about y by `yawDegrees`.
    void BoxYaw(const Vector3& center, const Vector3& size, float yawDegrees, const Vector4& color);
    // A solid whose bottom rectangle (bottomX by bottomZ, at y = baseCenter.y) narrows to a top
    // rectangle `height` above, shifted by `topShiftZ` along z: cabins, roofs, wedges.
    void Tapered(const Vector3& baseCenter, float bottomX, float bottomZ, float topX, float topZ, float height,
                 float topShiftZ, const Vector4& color);
    // A prism along x whose cross-section is a triangle (a house roof): ridge on top.
    void Gable(const Vector3& baseCenter, float sizeX, float sizeZ, float height, const Vector4& color);
    // A closed cylinder along the x axis (wheels) or the y axis (trunks, posts).
    void CylinderX(const Vector3& center, float radius, float length, int segments, const Vector4& color,
                   const Vector4& capColor);
    void CylinderY(const Vector3& baseCenter, float radius, float height, int segments, const Vector4& color);
    void Cone(const Vector3& baseCenter, float radius, float height, int segments, const Vector4& color);
    // A lumpy ball (rocks, bushes); `seed` varies the lumps.
    void Lump(const Vector3& center, const Vector3& radii, int seed, const Vector4& color);
    // A horizontal disc, normal up, its colour fading from the centre to the rim (blob shadows).
    void Disc(const Vector3& center, float radiusX, float radiusZ, int segments, const Vector4& centerColor,
              const Vector4& rimColor);

    // A flat horizontal band between two ellipses, fading from the inner colour to the outer.
    void Ring(const Vector3& center, float innerX, float innerZ, float outerX, float outerZ, int segments,
              const Vector4& innerColor, const Vector4& outerColor);

    void Append(const MeshBuilder& other, const Matrix4& transform);

    int vertexCount() const { return int(vertices_.size()); }
    std::vector<Vertex>& vertices() { return vertices_; }
    MeshPtr Build(const std::string& name) const;

private:
    std::vector<Vertex> vertices_;
};

}  // namespace engine
