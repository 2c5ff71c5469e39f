/*
 * Carries settings between the stored values and the controls. Awake wires each control to a
 * handler, Open fills the controls from GameData and ComfortSettings, and the handlers write each
 * change back to whichever of the two owns it. No copy is kept here, so a label is refreshed by
 * reading the setting again after storing it. Handlers for switches and choices also ask
 * HapticManager for a light tap.
 */
#include "game/ui/UISettingsScreen.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ComfortSettings.h"
#include "game/core/GameData.h"
#include "game/services/HapticManager.h"
#include "game/ui/SwitchToggle.h"

namespace game {

namespace {
// A choice's button shows the current one on its label.
void ShowChoice(engine::Button* button, const std::string& shown) {
    if (!button) return;
    if (auto* label = button->GetComponentInChildren<engine::Text>()) label->text = shown;
}

// A volume slider whose sound is off greys out and takes no presses: its value would do nothing.
void ShowLive(engine::Slider* slider, bool live) {
    if (!slider) return;
    // Only the slider's response and tint change; its value stays, so the volume is still there
    // when the sound comes back on.
    slider->interactable = live;
    const engine::Color tint = live ? engine::Colors::white : slider->disabledColor;
    // The tint is set on the fill and handle images directly; a slider may lack either part, or
    // the part may have no image.
    for (engine::RectTransform* part : {slider->fillRect, slider->handleRect})
        if (part)
            if (auto* image = part->GetComponent<engine::Image>()) image->stateTint = tint;
}
}  // namespace

void UISettingsScreen::Awake() {
    // Replaces whatever run-time listeners the two buttons had, whereas the choice buttons and
    // sliders below add theirs to any already present.
    BindButtons(closeButton, backgroundButton, [this] { Close(); });
    if (hapticSwitchToggle) hapticSwitchToggle->OnToggleSwitch = [this](bool on) { HapticToggle(on); };
    if (soundSwitchToggle) soundSwitchToggle->OnToggleSwitch = [this](bool on) { SoundToggle(on); };
    if (musicSwitchToggle) musicSwitchToggle->OnToggleSwitch = [this](bool on) { MusicToggle(on); };
    if (pointSteerSwitchToggle) pointSteerSwitchToggle->OnToggleSwitch = [this](bool on) { PointSteerToggle(on); };
    if (lessMotionSwitchToggle) lessMotionSwitchToggle->OnToggleSwitch = [this](bool on) { LessMotionToggle(on); };
    if (stickSideButton) stickSideButton->onClick.AddListener([this] { NextStickSide(); });
    if (textSizeButton) textSizeButton->onClick.AddListener([this] { NextTextSize(); });
    if (plainHitBarSwitchToggle) plainHitBarSwitchToggle->OnToggleSwitch = [this](bool on) { PlainHitBarToggle(on); };
    if (soundSlider) soundSlider->onValueChanged.AddListener([this](float v) { SoundVolume(v); });
    if (musicSlider) musicSlider->onValueChanged.AddListener([this](float v) { MusicVolume(v); });
}

void UISettingsScreen::Update() {
    // Goes through the button instead of calling Close directly, so other listeners on the button
    // get the press too.
    if (closeButton && engine::Input::GetKeyDown(engine::Key::Escape)) closeButton->Press();
}

void UISettingsScreen::Open() {
    GameData* data = GameData::Instance();
    // Without GameData nothing is refreshed, not even the controls whose values come from
    // ComfortSettings.
    if (!data) return;
    if (hapticSwitchToggle) hapticSwitchToggle->SetState(data->Vibration());
    if (soundSwitchToggle) soundSwitchToggle->SetState(data->Sound());
    if (musicSwitchToggle) musicSwitchToggle->SetState(data->Music());
    if (soundSlider) soundSlider->SetValue(data->SoundVolume());
    if (musicSlider) musicSlider->SetValue(data->MusicVolume());
    // A volume slider is live only while its switch is on, so this repeats for the opening state
    // what SoundToggle and MusicToggle do on a change.
    ShowLive(soundSlider, data->Sound());
    ShowLive(musicSlider, data->Music());
    if (pointSteerSwitchToggle)
        pointSteerSwitchToggle->SetState(ComfortSettings::steering() == ComfortSettings::Steering::PointToSteer);
    if (lessMotionSwitchToggle) lessMotionSwitchToggle->SetState(ComfortSettings::reduceMotion());
    ShowStickSide();
    ShowTextSize();
    if (plainHitBarSwitchToggle) plainHitBarSwitchToggle->SetState(ComfortSettings::plainHitBar());
}

const char* UISettingsScreen::StickSideLabel(ComfortSettings::StickSide side) {
    switch (side) {
        case ComfortSettings::StickSide::Left:
            return "LEFT";
        case ComfortSettings::StickSide::Right:
            return "RIGHT";
        // Covers the floating stick, and also any value outside the enum.
        default:
            return "THUMB";
    }
}

void UISettingsScreen::ShowStickSide() {
    ShowChoice(stickSideButton, StickSideLabel(ComfortSettings::stickSide()));
}

void UISettingsScreen::ShowTextSize() {
    ShowChoice(textSizeButton, std::to_string(ComfortSettings::textSize()) + " %");
}

void UISettingsScreen::NextTextSize() {
    const int size = ComfortSettings::textSize();
    // A stored size outside the three steps, such as 110, falls through to 100 and rejoins the
    // cycle there.
    ComfortSettings::SetTextSize(size == 100 ? 125 : size == 125 ? 150 : 100);
    ShowTextSize();
    HapticManager::HapticLight();
}

void UISettingsScreen::PlainHitBarToggle(bool isOn) {
    ComfortSettings::SetPlainHitBar(isOn);
    HapticManager::HapticLight();
}

void UISettingsScreen::NextStickSide() {
    // Steps through the enum by number, wrapping from 2 to 0. This needs the sides to be numbered
    // 0 to 2 without gaps; a fourth side would need a new divisor here and its own label in
    // StickSideLabel.
    const int next = (int(ComfortSettings::stickSide()) + 1) % 3;
    ComfortSettings::SetStickSide(ComfortSettings::StickSide(next));
    ShowStickSide();
    HapticManager::HapticLight();
}

void UISettingsScreen::HapticToggle(bool isOn) {
    if (GameData* data = GameData::Instance()) data->SetVibration(isOn);
    // Taps only when switching on, so the player feels the vibration just enabled; the other
    // switches ask for a tap either way.
    if (isOn) HapticManager::HapticLight();
}

void UISettingsScreen::SoundToggle(bool isOn) {
    if (GameData* data = GameData::Instance()) data->SetSound(isOn);
    // Follows the switch even when there is no GameData to store the choice in.
    ShowLive(soundSlider, isOn);
    HapticManager::HapticLight();
}

void UISettingsScreen::MusicToggle(bool isOn) {
    if (GameData* data = GameData::Instance()) data->SetMusic(isOn);
    ShowLive(musicSlider, isOn);
    HapticManager::HapticLight();
}

void UISettingsScreen::PointSteerToggle(bool isOn) {
    // The inverse of the comparison in Open: on means PointToSteer, off means CarRelative, and
    // both places must agree for the switch to reopen as it was left.
    ComfortSettings::SetSteering(isOn ? ComfortSettings::Steering::PointToSteer
                                      : ComfortSettings::Steering::CarRelative);
    HapticManager::HapticLight();
}

void UISettingsScreen::LessMotionToggle(bool isOn) {
    ComfortSettings::SetReduceMotion(isOn);
    HapticManager::HapticLight();
}

// Runs for each value the slider reports, so a single drag can store many times; unlike the
// switches, it asks for no tap.
void UISettingsScreen::SoundVolume(float value) {
    if (GameData* data = GameData::Instance()) data->SetSoundVolume(value);
}

void UISettingsScreen::MusicVolume(float value) {
    if (GameData* data = GameData::Instance()) data->SetMusicVolume(value);
}

}  // namespace game
