#pragma once
// The level-lost screen: its button or a press on its background restarts.
#include <functional>

#include "game/ui/UIScreen.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UILoseScreen : public UIScreen {
public:
    engine::Button* button = nullptr;
    engine::Button* backgroundButton = nullptr;
    engine::RectTransform* titleRectTransform = nullptr;
    engine::Text* titleText = nullptr;
    std::function<void()> OnRestart;

    void Awake() override;
    void Open() override {}
    void Close() override {}
    // Logs the press and calls OnRestart when it is set.
    void ButtonPressed();
};

}  // namespace game
