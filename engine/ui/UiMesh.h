#pragma once
// Vertices that the interface's drawing builds each frame, in canvas units (the corner the
// render backend's UI shader reads is engine::UiVertex).
#include <glm/mat3x3.hpp>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/UiVertex.h"
#include "engine/ui/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiMesh {
public:
    std::vector<UiVertex> vertices;  // triangles, three per face

    void Clear() { vertices.clear(); }
    // A rectangle [lo, hi] of the element's own space (its shape spans [shapeLo, shapeHi]),
    // placed by `toCanvas`.
    void AddQuad(const glm::mat3& toCanvas, const Vector2& lo, const Vector2& hi, const Vector2& shapeLo,
                 const Vector2& shapeHi, const Color& color, UiShape shape, float radius = 0.0f,
                 float radialFill = 1.0f, float radialSign = 1.0f, const Vector2& uvLo = Vector2(0.0f),
                 const Vector2& uvHi = Vector2(0.0f));
};

}  // namespace engine
