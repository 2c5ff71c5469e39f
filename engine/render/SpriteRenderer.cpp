/*
 * Draws rectangles by stretching one shared unit quad to each sprite's size. The matrix either
 * follows the object's transform or takes the camera's rotation, and the same matrix serves for
 * culling and drawing.
 */
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

const MeshPtr& SpriteRenderer::QuadMesh() {
    // Built on the first call and then shared by all sprites.
    static MeshPtr quad = [] {
        MeshBuilder b;
        Vector4 white(1.0f);
        b.TriangleFacing({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, white, {0, 0, -1});
        b.TriangleFacing({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, white, {0, 0, -1});
        MeshPtr mesh = b.Build("Quad");
        mesh->backFaceCulling = false;  // a sprite placed by its transform may be seen from behind
        return mesh;
    }();
    return quad;
}

Bounds SpriteRenderer::bounds() const {
    // The size scale stands on the right, so it applies in local space before the object's
    // rotation: with size.x 2, the corner at 0.5 moves to 1.0.
    Matrix4 m = transform().localToWorldMatrix() * glm::scale(Matrix4(1.0f), Vector3(size, 1.0f));
    return QuadMesh()->bounds().Transformed(m);
}

void SpriteRenderer::Submit(RenderCollector& out) {
    Matrix4 m;
    if (faceCamera) {
        // Keeps the object's position and world scale but replaces its rotation with the camera's.
        m = glm::translate(Matrix4(1.0f), transform().position()) * glm::mat4_cast(out.frame().cameraRotation) *
            glm::scale(Matrix4(1.0f), transform().lossyScale() * Vector3(size, 1.0f));
    } else {
        m = transform().localToWorldMatrix() * glm::scale(Matrix4(1.0f), Vector3(size, 1.0f));
    }
    if (!out.Visible(QuadMesh()->bounds().Transformed(m))) return;
    out.Add(QuadMesh(), material, m, color);
}

}  // namespace engine
