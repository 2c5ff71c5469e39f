#pragma once
// The title screen: its button or a press on its background starts.
#include <functional>

#include "game/ui/UIButtonScreen.h"

namespace game {

class UIStartScreen : public UIButtonScreen {
public:
    std::function<void()> OnStart;

    // Logs the press and calls OnStart when it is set.
    void ButtonPressed() override;
};

}  // namespace game
