#pragma once
// The settings: vibration, sound and music switches and the two volume sliders, and the Controls
// part (point to steer, less motion, where the stick lives, the text size, a hit bar read without
// colour). The stored settings are the only state; Open copies them
// onto the controls and every change the player makes is stored (and saved) at once, with a light
// tap while vibration is on. The controls' choices live in the preferences (ComfortSettings).
#include "game/core/ComfortSettings.h"
#include "game/ui/UIScreen.h"

namespace engine {
class Slider;
}  // namespace engine

namespace game {

class SwitchToggle;

class UISettingsScreen : public UIScreen {
public:
    engine::Button* closeButton = nullptr;
    engine::Button* backgroundButton = nullptr;  // full screen, behind the panel
    SwitchToggle* hapticSwitchToggle = nullptr;
    SwitchToggle* soundSwitchToggle = nullptr;
    SwitchToggle* musicSwitchToggle = nullptr;
    engine::Slider* soundSlider = nullptr;
    engine::Slider* musicSlider = nullptr;
    SwitchToggle* pointSteerSwitchToggle = nullptr;
    SwitchToggle* lessMotionSwitchToggle = nullptr;
    engine::Button* stickSideButton = nullptr;  // shows where the stick lives; a press moves it on
    engine::Button* textSizeButton = nullptr;   // shows the text size; a press moves it on
    SwitchToggle* plainHitBarSwitchToggle = nullptr;

    void Awake() override;
    // Escape on the desktop closes the screen as its close control does.
    void Update() override;

    void Open() override;
    void Close() override {}

    void HapticToggle(bool isOn);
    void SoundToggle(bool isOn);
    void MusicToggle(bool isOn);
    void PointSteerToggle(bool isOn);
    void LessMotionToggle(bool isOn);
    void PlainHitBarToggle(bool isOn);
    // Floating under the thumb, then the left corner, then the right, then floating again.
    void NextStickSide();
    static const char* StickSideLabel(ComfortSettings::StickSide side);
    // 100 %, then 125 %, then 150 %, then 100 % again.
    void NextTextSize();


private:
    void ShowStickSide();
    void ShowTextSize();
    void SoundVolume(float value);
    void MusicVolume(float value);
};

}  // namespace game
