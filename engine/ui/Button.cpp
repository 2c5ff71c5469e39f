/*
 * Sends clicks and direct calls down one path, which ignores inactive or non-interactable buttons.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onAnyPress.Raise(*this);
    onClick.Invoke();
}

}  // namespace engine
