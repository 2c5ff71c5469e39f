#include "game/ui/UIStartScreen.h"

#include "engine/log/Debug.h"

namespace game {

void UIStartScreen::Awake() {
    // Either button does the same: the screen's own, or a press on its background.
    BindButtons(button, backgroundButton, [this] { ButtonPressed(); });
}

void UIStartScreen::ButtonPressed() {
    engine::Debug::Log("UIStartScreen : Start!");
    if (OnStart) OnStart();
}

}  // namespace game
