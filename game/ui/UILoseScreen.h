#pragma once
// The level-lost screen: its button or a press on its background restarts.
#include <functional>

#include "game/ui/UIButtonScreen.h"

namespace game {

class UILoseScreen : public UIButtonScreen {
public:
    std::function<void()> OnRestart;

    // Logs the press and calls OnRestart when it is set.
    void ButtonPressed() override;
};

}  // namespace game
