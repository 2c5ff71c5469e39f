#pragma once
// A horizontal slider: pressing or dragging along it sets the value between minValue and
// maxValue (whole numbers when asked). The fill rectangle stretches from the left to the value
// and the handle sits on it. onValueChanged runs when the value actually changes.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void Awake() override;
    void OnPointerDown(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;

private:
    float Clamp(float v) const;
    void FollowPointer(const PointerEventData& e);
    void ShowValue();
    float value_ = 0.0f;
};

}  // namespace engine
