#pragma once
// Base of the controls a player presses: interactable or not (also through a CanvasGroup
// above), and a target graphic tinted while pressed or disabled.
#include "engine/scene/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    Color normalColor = Colors::white;
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.6f, 0.6f, 0.6f, 0.5f);

    void Awake() override;  // the graphic on the same object is the default target
    bool IsInteractable() const;
    bool HandlesPointer() const override { return IsInteractable(); }
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void LateUpdate() override;  // keeps the tint in step with the state

private:
    bool pressed_ = false;
};

}  // namespace engine
