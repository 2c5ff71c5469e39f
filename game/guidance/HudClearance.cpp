/*
 * Works out where a round pointer fits on the HUD. FreeRect starts from the canvas less its margin
 * and lets each visible element push the top or bottom edge inward; FitScale and Clamp then size
 * and place a circle within the result. All of it is in canvas units around the centre.
 */
#include "game/guidance/HudClearance.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

using engine::UiRect;
using engine::Vector2;

UiRect HudClearance::CanvasBounds(const engine::RectTransform& rect) {
    const UiRect own = rect.rect();
    const Vector2 corners[] = {own.min(), {own.x + own.width, own.y}, own.max(), {own.x, own.y + own.height}};
    // The inverted start values make the first corner set both bounds.
    Vector2 lo(1e30f), hi(-1e30f);
    for (const Vector2& c : corners) {
        const Vector2 p = rect.LocalToCanvas(c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiRect HudClearance::FreeRect(const engine::Canvas& canvas) const {
    const Vector2 half = canvas.size() * 0.5f;
    float left = -half.x + margin, right = half.x - margin;
    float bottom = -half.y + margin, top = half.y - margin;
    for (const auto& ref : keepClearOf) {
        const engine::RectTransform* element = ref.Get();
        if (!element || !element->gameObject().activeInHierarchy()) continue;
        const UiRect box = CanvasBounds(*element);
        // On a canvas 1080 high with a margin of 16, top starts at 524; a bar whose lower edge is
        // at 440 brings it down to 424.
        if (box.center().y > 0.0f)
            top = std::min(top, box.y - margin);
        else
            bottom = std::max(bottom, box.y + box.height + margin);
    }
    // Crossed edges meet halfway, so top 10 and bottom 30 both become 20 and the height is 0.
    if (top < bottom) top = bottom = (top + bottom) * 0.5f;
    if (right < left) right = left = 0.0f;
    return {left, bottom, right - left, top - bottom};
}

bool HudClearance::PanelOpen() const {
    for (const auto& ref : panels)
        if (const engine::GameObject* panel = ref.Get(); panel && panel->activeInHierarchy()) return true;
    return false;
}

float HudClearance::FitScale(const UiRect& free, float radius, float smallest) {
    if (radius <= 0.0f) return 1.0f;
    // A free height of 80 and a radius of 60 give 80 / 120, about 0.67. Capping smallest at 1
    // keeps the clamp's bounds in order.
    return std::clamp(std::min(free.width, free.height) / (2.0f * radius), std::min(smallest, 1.0f), 1.0f);
}

Vector2 HudClearance::Clamp(const Vector2& point, const UiRect& free, float radius) {
    const Vector2 c = free.center();
    const float rx = std::max(0.0f, free.width * 0.5f - radius);
    // The first branch also spares std::clamp crossed bounds. For free.y = -50, height 80 and
    // radius 60, y is -30, so the circle's top touches the edge at 30.
    const float y = 2.0f * radius > free.height ? free.y + free.height - radius
                                                : std::clamp(point.y, free.y + radius, free.y + free.height - radius);
    return {std::clamp(point.x, c.x - rx, c.x + rx), y};
}

}  // namespace game
