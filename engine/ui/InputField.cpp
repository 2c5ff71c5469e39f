/*
 * Edits one line of UTF-8 text while the field has the focus. Update builds the next text from
 * this frame's input and passes it through SetText, which applies the limit and raises
 * onValueChanged. Show copies the result to the text component.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

namespace {
size_t CodepointCount(const std::string& s) {
    return Font::DecodeUtf8(s).size();
}
// Removes bytes from the end until a character's first byte has gone: for C3 A9, A9 is a
// continuation byte, so C3 is removed too.
void PopCodepoint(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop after the first byte of the character
    }
}
}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    Show();
}

void InputField::SetText(const std::string& value) {
    std::string v = value;
    if (characterLimit > 0)
        while (CodepointCount(v) > size_t(characterLimit)) PopCodepoint(v);
    // Compared after trimming, so typing "d" onto "abc" with a limit of 3 raises no event.
    if (v == text_) return;
    text_ = v;
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    scene().System<UiEventSystem>().SetSelected(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection changes, so a nested call through OnDeselect returns at once
    // and onEndEdit is raised once per edit.
    focused_ = false;
    if (scene().System<UiEventSystem>().selected() == this) scene().System<UiEventSystem>().SetSelected(nullptr);
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}
void InputField::OnDeselect() {
    DeactivateInputField();
}
void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    std::string typed = Input::textInput();
    std::string next = text_;
    for (char c : typed)
        if (c != '\n' && c != '\r') next.push_back(c);
    if (Input::GetKeyDown(Key::Backspace)) PopCodepoint(next);
    if (next != text_) SetText(next);
    if (Input::GetKeyDown(Key::Return)) DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Show();
}

void InputField::Show() {
    if (placeholder) placeholder->SetEnabled(text_.empty() && !focused_);
    if (!textComponent) return;
    // A blinking caret while focused.
    bool caret = focused_ && std::fmod(Time::unscaledTime(), 1.0f) < 0.5f;
    // The caret goes into the displayed string only; text_ never holds it.
    textComponent->text = text_ + (caret ? "|" : "");
}

}  // namespace engine
