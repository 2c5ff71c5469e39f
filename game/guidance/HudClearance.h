#pragma once
// Where on the HUD the racer pointer may stand: the part of the screen between the bars along
// the top (money, level, progress, the gear) and the driving stick's touch area along the
// bottom, a margin in from every edge; and whether a panel covering the HUD (settings, the
// testers' panel, the garage, the level-passed screen, the splash) is open, when the pointer
// keeps out of sight. Elements that are not shown at the moment do not count.
//
// In a low, wide window (a phone on its side) that part can be thinner than the pointer: the
// pointer then shrinks to fit, but no further than smallestFit, below which it would be too
// small to read; there it keeps clear of the bars along the top and reaches down over the upper
// edge of the stick's touch area (which draws nothing there and takes presses through it).
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace game {

class HudClearance {
public:
    // The HUD's elements to keep off. One whose centre is in the upper half of the screen holds
    // the free area below it, one in the lower half holds it above.
    std::vector<engine::Ref<engine::RectTransform>> keepClearOf;
    std::vector<engine::Ref<engine::GameObject>> panels;  // while one is shown the pointer hides
    float margin = 16.0f;                                 // canvas units kept between the pointer and all else
    float smallestFit = 0.5f;                             // the least share of its size the pointer shrinks to

    // The free rectangle in canvas units (origin at the canvas centre, y up). It can be thinner
    // than the pointer in a low, wide window; it never has a negative size.
    engine::UiRect FreeRect(const engine::Canvas& canvas) const;
    bool PanelOpen() const;

    // The canvas-space box round an element's rectangle as it is drawn (scaled and turned).
    static engine::UiRect CanvasBounds(const engine::RectTransform& rect);
    // The scale (at most 1, at least `smallest`) at which a round shape of `radius` fits inside `free`.
    static float FitScale(const engine::UiRect& free, float radius, float smallest);
    // The nearest point to `point` at which a round shape of `radius` lies inside `free`. A shape
    // taller than the rectangle hangs from its top edge; one wider stands at its middle.
    static engine::Vector2 Clamp(const engine::Vector2& point, const engine::UiRect& free, float radius);
};

}  // namespace game
