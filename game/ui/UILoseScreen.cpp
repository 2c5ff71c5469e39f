#include "game/ui/UILoseScreen.h"

#include "engine/log/Debug.h"

namespace game {

void UILoseScreen::Awake() {
    // Either button does the same: the screen's own, or a press on its background.
    BindButtons(button, backgroundButton, [this] { ButtonPressed(); });
}

void UILoseScreen::ButtonPressed() {
    engine::Debug::Log("UILoseScreen : Restart!");
    if (OnRestart) OnRestart();
}

}  // namespace game
