#pragma once
// A screen with one action, the start, win and lose screens: a title, its button and its
// background, either of which runs ButtonPressed. When the screen is created it takes both
// buttons over (their run-time listeners go, ButtonPressed comes in).
#include "game/ui/UIScreen.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIButtonScreen : public UIScreen {
public:
    engine::Button* button = nullptr;
    engine::Button* backgroundButton = nullptr;
    engine::RectTransform* titleRectTransform = nullptr;
    engine::Text* titleText = nullptr;

    void Awake() override;
    // The screen's action: logs the press and calls the screen's callback when it is set.
    virtual void ButtonPressed() = 0;
};

}  // namespace game
