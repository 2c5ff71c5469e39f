/*
 * Turns a shape's settings into one quad for the canvas mesh and decides which presses land on it.
 * Populate works in the element's own space and hands over the canvas matrix with it. An empty
 * rectangle, a fully transparent colour or an empty fill adds nothing.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount = Mathf::Clamp01(amount);
}

void Image::Populate(UiMesh& mesh, const Color& tint) const {
    UiRect r = rectTransform().rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    Color c = color * tint;
    if (c.w <= 0.0f) return;
    UiShape s = shape == Shape::Circle        ? UiShape::Circle
                : shape == Shape::RoundedRect ? UiShape::RoundedRect
                                              : UiShape::Solid;
    // No corner may exceed half the shorter side: 24 on a 100 x 40 image becomes 20.
    float radius = std::min(cornerRadius, std::min(r.width, r.height) * 0.5f);
    Vector2 lo = r.min(), hi = r.max();
    // qlo and qhi shrink with a partial fill, while lo and hi keep the whole rectangle. For x from
    // -100 to 100 and a fill of 0.25, origin 0 keeps -100 to -50 and origin 1 keeps 50 to 100.
    Vector2 qlo = lo, qhi = hi;
    float radial = 1.0f;
    if (type == Type::Filled) {
        float f = Mathf::Clamp01(fillAmount);
        if (f <= 0.0f) return;
        switch (fillMethod) {
            case FillMethod::Horizontal:
                if (fillOrigin == 1)
                    qlo.x = hi.x - r.width * f;
                else
                    qhi.x = lo.x + r.width * f;
                break;
            case FillMethod::Vertical:
                if (fillOrigin == 1)
                    qlo.y = hi.y - r.height * f;
                else
                    qhi.y = lo.y + r.height * f;
                break;
            case FillMethod::Radial360:
                radial = f;
                break;
        }
    }
    glm::mat3 m = rectTransform().CanvasMatrix();
    mesh.AddQuad(m, qlo, qhi, lo, hi, c, s, radius, radial, fillClockwise ? 1.0f : -1.0f);
}

bool Image::HitLocal(const Vector2& local) const {
    UiRect r = rectTransform().rect();
    if (!r.Contains(local)) return false;
    // Only a circle is tested beyond its rectangle; a rounded rectangle still takes presses in its
    // cut corners.
    if (shape != Shape::Circle) return true;
    Vector2 d = local - r.center();
    float rad = std::min(r.width, r.height) * 0.5f;
    return d.x * d.x + d.y * d.y <= rad * rad;
}

}  // namespace engine
