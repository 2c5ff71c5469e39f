/*
 * Picks one of two texts from the last input and writes it to the object's Text.
 */
#include "game/ui/InputHint.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LastInput.h"
#include "engine/ui/Text.h"

namespace game {

void InputHint::Awake() {
    text_ = GetComponent<engine::Text>();
    LateUpdate();
}

void InputHint::OnEnable() {
    LateUpdate();
}

void InputHint::LateUpdate() {
    if (!text_) return;
    const std::string& wanted = engine::LastInput::touch() ? touchText : keysText;
    // Assigns only on a change, sparing a string copy each frame.
    if (text_->text != wanted) text_->text = wanted;
}

}  // namespace game
