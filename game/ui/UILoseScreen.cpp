/*
 * Passes a press bound in UIButtonScreen::Awake on to OnRestart.
 */
#include "game/ui/UILoseScreen.h"

#include "engine/log/Debug.h"

namespace game {

void UILoseScreen::ButtonPressed() {
    engine::Debug::Log("UILoseScreen : Restart!");
    if (OnRestart) OnRestart();
}

}  // namespace game
