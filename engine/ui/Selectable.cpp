/*
 * Tracks whether a control is pressed and tints its target graphic to match.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    // A target assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectiveInteractable(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

void Selectable::LateUpdate() {
    if (!targetGraphic) return;
    // Disabled wins over pressed. Working it out on each call also picks up changes in a
    // CanvasGroup above.
    targetGraphic->stateTint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
