#include "game/ui/UIButtonScreen.h"

namespace game {

void UIButtonScreen::Awake() {
    // Either button does the same: the screen's own, or a press on its background.
    BindButtons(button, backgroundButton, [this] { ButtonPressed(); });
}

}  // namespace game
