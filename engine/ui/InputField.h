#pragma once
// A one-line text entry: a click gives it the keyboard focus; while focused, typed characters
// are added (up to characterLimit, 0 = none), Backspace takes the last one away and Return ends
// the edit. A press elsewhere also ends it. The placeholder shows while the text is empty.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;
class Graphic;

class InputField : public Selectable {
public:
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    int characterLimit = 0;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData&) override;
    void OnDeselect() override;

private:
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
