#include "game/ui/UIWinScreen.h"

#include "engine/log/Debug.h"

namespace game {

void UIWinScreen::Awake() {
    // Either button does the same: the screen's own, or a press on its background.
    BindButtons(button, backgroundButton, [this] { ButtonPressed(); });
}

void UIWinScreen::ButtonPressed() {
    engine::Debug::Log("UIWinScreen : Next!");
    if (OnNext) OnNext();
}

}  // namespace game
