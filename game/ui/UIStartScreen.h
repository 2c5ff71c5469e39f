#pragma once
// The title screen: its button or a press on its background starts.
#include <functional>

#include "game/ui/UIScreen.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIStartScreen : public UIScreen {
public:
    engine::Button* button = nullptr;
    engine::Button* backgroundButton = nullptr;
    engine::RectTransform* titleRectTransform = nullptr;
    engine::Text* titleText = nullptr;
    std::function<void()> OnStart;

    void Awake() override;
    void Open() override {}
    void Close() override {}
    // Logs the press and calls OnStart when it is set.
    void ButtonPressed();
};

}  // namespace game
