#include "game/ui/SwitchToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SFXPool.h"

namespace game {

void SwitchToggle::Awake() {
    if (!initialized) Initialize(true);
}

void SwitchToggle::OnDestroy() {
    if (toggle && listenerToken_ != 0 && !toggle->IsDestroying()) toggle->onValueChanged.RemoveListener(listenerToken_);
    listenerToken_ = 0;
}

void SwitchToggle::Initialize(bool atCreation) {
    toggle = GetComponent<engine::Toggle>();
    if (uiHandleRectTransform) {
        handlePosition = uiHandleRectTransform->anchoredPosition();
        handleImage = uiHandleRectTransform->GetComponent<engine::Image>();
        if (engine::Transform* track = uiHandleRectTransform->transform().parent())
            backgroundImage = track->gameObject().GetComponent<engine::Image>();
    }
    if (backgroundImage) backgroundDefaultColor = backgroundImage->color;
    if (handleImage) handleDefaultColor = handleImage->color;
    if (toggle) listenerToken_ = toggle->onValueChanged.AddListener([this](bool on) { OnSwitch(on); });
    // A switch built on takes its on look; the stored setting is not the scene's to change.
    if (atCreation && toggle && toggle->isOn()) Animate(true);
    initialized = true;
}

// In real time: the garage slows the game to a tenth, and a switch that took seconds to move
// there was tapped twice.
void SwitchToggle::Animate(bool on) {
    if (uiHandleRectTransform)
        engine::Tweens::AnchorPos(*uiHandleRectTransform, on ? -handlePosition : handlePosition, kKnobSeconds)
            .SetEase(engine::Ease::InOutBack)
            .SetUpdate(true);
    if (backgroundImage)
        engine::Tweens::ColorTo(*backgroundImage, on ? backgroundActiveColor : backgroundDefaultColor, kTrackSeconds)
            .SetUpdate(true);
    if (handleImage)
        engine::Tweens::ColorTo(*handleImage, on ? handleActiveColor : handleDefaultColor, kKnobSeconds)
            .SetUpdate(true);
}

void SwitchToggle::OnSwitch(bool on) {
    if (!settingState_) SFXPool::PlaySFX(SFXType::Click);  // a tap, not the screen showing the stored value
    Animate(on);
    if (OnToggleSwitch) OnToggleSwitch(on);
}

void SwitchToggle::SetState(bool isOn) {
    if (!initialized) Initialize(false);
    settingState_ = true;
    if (toggle) toggle->SetIsOn(isOn);
    settingState_ = false;
    // The knob and the track snap; a knob tween started by the change above is stopped so it
    // cannot carry the knob away again.
    if (uiHandleRectTransform) {
        engine::Tweens::Kill(*uiHandleRectTransform);
        uiHandleRectTransform->SetAnchoredPosition(isOn ? -handlePosition : handlePosition);
    }
    if (backgroundImage) {
        engine::Tweens::Kill(*backgroundImage);
        backgroundImage->color = isOn ? backgroundActiveColor : backgroundDefaultColor;
    }
}

}  // namespace game
