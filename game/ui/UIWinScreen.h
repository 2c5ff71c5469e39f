#pragma once
// The level-won screen: its button or a press on its background moves on.
#include <functional>

#include "game/ui/UIScreen.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIWinScreen : public UIScreen {
public:
    engine::Button* button = nullptr;
    engine::Button* backgroundButton = nullptr;
    engine::RectTransform* titleRectTransform = nullptr;
    engine::Text* titleText = nullptr;
    std::function<void()> OnNext;

    void Awake() override;
    void Open() override {}
    void Close() override {}
    // Logs the press and calls OnNext when it is set.
    void ButtonPressed();
};

}  // namespace game
