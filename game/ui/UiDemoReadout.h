#pragma once
// The UI demo's live read-outs: the joystick's direction, the slider's value and what the
// input field holds.
#include "engine/scene/Component.h"

namespace engine {
class Joystick;
class Slider;
class Text;
}  // namespace engine

namespace game {

class UiDemoReadout : public engine::Component {
public:
    engine::Joystick* joystick = nullptr;
    engine::Text* joystickText = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* sliderText = nullptr;

    void LateUpdate() override;
};

}  // namespace game
