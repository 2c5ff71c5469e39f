#pragma once
// An on/off control: a click flips it. Its graphic (a check mark) shows while it is on.
// Setting isOn through SetIsOn raises onValueChanged only when the value changes.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    Graphic* graphic = nullptr;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(PointerEventData&) override;

private:
    void ShowState();
    bool isOn_ = false;
};

}  // namespace engine
