#pragma once
// A sliding on/off switch: a knob that slides across its track, the track and knob taking their
// "on" colours as it goes. The knob's place in the scene is its off place; the on place is the
// same offset mirrored through the anchor. The switch tells one receiver, OnToggleSwitch, about
// each change the player makes; at start-up it only takes its look, so a switch built "on" never
// overwrites a stored "off".
#include <functional>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/Color.h"
#include "game/ui/UiColors.h"

namespace engine {
class Image;
class RectTransform;
class Toggle;
}  // namespace engine

namespace game {

class SwitchToggle : public engine::Component {
public:
    static constexpr float kKnobSeconds = 0.4f;
    static constexpr float kTrackSeconds = 0.6f;

    engine::RectTransform* uiHandleRectTransform = nullptr;  // the knob; its parent is the track
    engine::Color backgroundActiveColor = UiColors::kGreen;
    engine::Color handleActiveColor = engine::Colors::white;
    engine::Image* backgroundImage = nullptr;
    engine::Image* handleImage = nullptr;
    engine::Color backgroundDefaultColor = engine::Colors::white;
    engine::Color handleDefaultColor = engine::Colors::white;
    engine::Toggle* toggle = nullptr;
    engine::Vector2 handlePosition{0.0f};  // the knob's off place
    std::function<void(bool)> OnToggleSwitch;
    bool initialized = false;

    void Awake() override;
    void OnDestroy() override;

    // Shows a state without sliding the knob.
    void SetState(bool isOn);

private:
    void Initialize(bool atCreation);
    void OnSwitch(bool on);
    void Animate(bool on);

    int listenerToken_ = 0;
    bool settingState_ = false;  // SetState is showing a value, not the player tapping
};

}  // namespace game
