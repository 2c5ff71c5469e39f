/*
 * Turns a rectangle into six vertices, placing the corners with the matrix but keeping the shape
 * coordinates untransformed, so that rounding still fits a rotated or scaled element.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::AddQuad(const glm::mat3& m, const Vector2& lo, const Vector2& hi, const Vector2& shapeLo,
                     const Vector2& shapeHi, const Color& color, UiShape shape, float radius, float radialFill,
                     float radialSign, const Vector2& uvLo, const Vector2& uvHi) {
    // A shape from (0, 0) to (100, 40) has half size (50, 20), and its lower corner becomes (-50,
    // -20).
    Vector2 centre = (shapeLo + shapeHi) * 0.5f;
    Vector2 half = (shapeHi - shapeLo) * 0.5f;
    auto make = [&](float px, float py, float u, float v) {
        glm::vec3 p = m * glm::vec3(px, py, 1.0f);
        return UiVertex{
            p.x,           p.y,           u,      v,      color.x, color.y,           color.z,    color.w,
            px - centre.x, py - centre.y, half.x, half.y, radius,  float(int(shape)), radialFill, radialSign};
    };
    UiVertex a = make(lo.x, lo.y, uvLo.x, uvLo.y);
    UiVertex b = make(hi.x, lo.y, uvHi.x, uvLo.y);
    UiVertex c = make(hi.x, hi.y, uvHi.x, uvHi.y);
    UiVertex d = make(lo.x, hi.y, uvLo.x, uvHi.y);
    // Two triangles that share the diagonal from a to c.
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
}

}  // namespace engine
