#pragma once
// The in-play screen; it has nothing of its own to open or close.
#include "game/ui/UIScreen.h"

namespace game {

class UIGameScreen : public UIScreen {
public:
    void Open() override {}
    void Close() override {}
};

}  // namespace game
