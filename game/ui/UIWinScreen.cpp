/*
 * Logs each press, then calls OnNext unless it is empty.
 */
#include "game/ui/UIWinScreen.h"

#include "engine/log/Debug.h"

namespace game {

void UIWinScreen::ButtonPressed() {
    engine::Debug::Log("UIWinScreen : Next!");
    if (OnNext) OnNext();
}

}  // namespace game
