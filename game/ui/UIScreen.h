#pragma once
// Base of the interface's screens: Open and Close, which do nothing here.
#include <functional>

#include "engine/scene/Component.h"

namespace engine {
class Button;
struct PointerEventData;
}  // namespace engine

namespace game {

class UIScreen : public engine::Component {
public:
    virtual void Open() {}
    virtual void Close() {}

    // Adds a pointer-down trigger to the button's object that runs `onDownEvent`.
    static void AddPointerDownTrigger(engine::Button& targetButton, std::function<void()> onDownEvent);

protected:
    // Removes the run-time listeners of both buttons and makes each of them run `pressed`.
    static void BindButtons(engine::Button* button, engine::Button* backgroundButton, std::function<void()> pressed);
};

}  // namespace game
