/*
 * Links the settings controls with GameData in both directions. Awake connects each control that
 * is set to a handler, Open loads the stored values into the controls, and the handlers write
 * changes back. Without GameData, Open leaves the controls as they are and the handlers store
 * nothing.
 */
#include "game/ui/UISettingsScreen.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/GameData.h"
#include "game/services/HapticManager.h"
#include "game/ui/SwitchToggle.h"

namespace game {

void UISettingsScreen::Awake() {
    // The close button and the background share one action, and Close is virtual, so a derived
    // screen's version would run.
    BindButtons(closeButton, backgroundButton, [this] { Close(); });
    if (hapticSwitchToggle) hapticSwitchToggle->OnToggleSwitch = [this](bool on) { HapticToggle(on); };
    if (soundSwitchToggle) soundSwitchToggle->OnToggleSwitch = [this](bool on) { SoundToggle(on); };
    if (musicSwitchToggle) musicSwitchToggle->OnToggleSwitch = [this](bool on) { MusicToggle(on); };
    if (soundSlider) soundSlider->onValueChanged.AddListener([this](float v) { SoundVolume(v); });
    if (musicSlider) musicSlider->onValueChanged.AddListener([this](float v) { MusicVolume(v); });
}

void UISettingsScreen::Update() {
    // Goes through the button instead of calling Close, so other listeners on that button are
    // served as well.
    if (closeButton && engine::Input::GetKeyDown(engine::Key::Escape)) closeButton->Press();
}

void UISettingsScreen::Open() {
    GameData* data = GameData::Instance();
    if (!data) return;
    if (hapticSwitchToggle) hapticSwitchToggle->SetState(data->Vibration());
    if (soundSwitchToggle) soundSwitchToggle->SetState(data->Sound());
    if (musicSwitchToggle) musicSwitchToggle->SetState(data->Music());
    if (soundSlider) soundSlider->SetValue(data->SoundVolume());
    if (musicSlider) musicSlider->SetValue(data->MusicVolume());
}

void UISettingsScreen::HapticToggle(bool isOn) {
    if (GameData* data = GameData::Instance()) data->SetVibration(isOn);
    // The new setting is stored before the tap is requested, and switching vibration off requests
    // none.
    if (isOn) HapticManager::HapticLight();
}

void UISettingsScreen::SoundToggle(bool isOn) {
    if (GameData* data = GameData::Instance()) data->SetSound(isOn);
    HapticManager::HapticLight();
}

void UISettingsScreen::MusicToggle(bool isOn) {
    if (GameData* data = GameData::Instance()) data->SetMusic(isOn);
    HapticManager::HapticLight();
}

// Unlike the switches, the sliders request no tap, since one drag can report many values.
void UISettingsScreen::SoundVolume(float value) {
    if (GameData* data = GameData::Instance()) data->SetSoundVolume(value);
}

void UISettingsScreen::MusicVolume(float value) {
    if (GameData* data = GameData::Instance()) data->SetMusicVolume(value);
}

}  // namespace game
