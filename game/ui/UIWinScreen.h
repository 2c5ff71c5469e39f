#pragma once
// The level-won screen: its button or a press on its background moves on.
#include <functional>

#include "game/ui/UIButtonScreen.h"

namespace game {

class UIWinScreen : public UIButtonScreen {
public:
    std::function<void()> OnNext;

    // Logs the press and calls OnNext when it is set.
    void ButtonPressed() override;
};

}  // namespace game
