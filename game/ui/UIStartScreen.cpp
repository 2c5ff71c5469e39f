/*
 * Passes a press bound in UIButtonScreen::Awake on to OnStart.
 */
#include "game/ui/UIStartScreen.h"

#include "engine/log/Debug.h"

namespace game {

void UIStartScreen::ButtonPressed() {
    engine::Debug::Log("UIStartScreen : Start!");
    if (OnStart) OnStart();
}

}  // namespace game
