#pragma once
// A coloured shape: a rectangle, a rounded rectangle or a circle (drawn procedurally, with
// smooth edges), optionally filled only in part: horizontally or vertically from one side, or
// radially, a share of a turn from the top (a progress ring).
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Shape { Rectangle, RoundedRect, Circle };
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Shape shape = Shape::Rectangle;
    float cornerRadius = 24.0f;  // canvas units, for rounded rectangles
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;         // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
    bool fillClockwise = true;  // radial
    float fillAmount = 1.0f;    // 0..1, used when the type is Filled

    void SetFillAmount(float amount);

    void Populate(UiMesh& mesh, const Color& tint) const override;
    bool HitLocal(const Vector2& local) const override;
};

}  // namespace engine
