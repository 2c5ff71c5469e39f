/*
 * Turns pointer positions into a value and the value into anchors. A press or drag runs through
 * FollowPointer and SetNormalizedValue to SetValue, which stores and shows the value before it
 * notifies. ShowValue then moves the fill's right edge and the handle.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Awake() {
    Selectable::Awake();
    value_ = Clamp(value_);
    ShowValue();
}

float Slider::Clamp(float v) const {
    // Takes the ends in either order: minValue 10 and maxValue 0 still clamp to 0..10.
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    ShowValue();
    onValueChanged.Invoke(v);
}

// Redraws even for an unchanged value, so it also serves after the range or the rectangles were
// replaced.
void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    ShowValue();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(n));
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    FollowPointer(e);
}

void Slider::FollowPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    RectTransform* area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenToLocal(e.position, local)) return;
    UiRect r = area->rect();
    if (r.width <= 0.0f) return;
    // With a left edge at -200 and a width of 400, local x 100 gives 0.75; in a range of 0 to 10
    // that is 7.5, or 8 with wholeNumbers.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::ShowValue() {
    float n = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0.0f, fillRect->anchorMin.y};
        fillRect->anchorMax = {n, fillRect->anchorMax.y};
    }
    if (handleRect) {
        handleRect->anchorMin = {n, handleRect->anchorMin.y};
        handleRect->anchorMax = {n, handleRect->anchorMax.y};
    }
}

}  // namespace engine
