#pragma once
// Vertices that the interface's drawing builds each frame, in canvas units. Every vertex
// carries what the one UI shader needs to draw any element: its colour, its atlas coordinate
// (text), its place inside the element's own rectangle, and the shape and fill to cut out.
#include <glm/mat3x3.hpp>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class UiShape { Solid = 0, Glyph = 1, RoundedRect = 2, Circle = 3 };

struct UiVertex {
    float x, y;  // canvas units
    float u, v;  // atlas coordinate (glyphs)
    float r, g, b, a;
    float lx, ly;      // place in the shape, relative to its centre, canvas units
    float hw, hh;      // half size of the shape
    float radius;      // corner radius (rounded rectangles)
    float shape;       // UiShape
    float radialFill;  // 0..1 of a turn kept, clockwise from the top; >= 1: no radial cut
    float radialSign;  // 1 clockwise, -1 counter-clockwise
};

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
