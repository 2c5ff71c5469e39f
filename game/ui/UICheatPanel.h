#pragma once
// The testers' panel, left out of shipping builds: step the level (the scene reloads) and type an
// amount of money; its close control hides it. F1 shows and hides it on the desktop; on a phone,
// five quick taps on the money display do. The gamma step, the slider and the switch answer when
// a scene gives them controls; the shipped panel leaves them off (nothing in the game reads them).
#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class UICheatPanel : public engine::Component {
public:
    static constexpr int kSecretTaps = 5;
    static constexpr float kSecretTapSeconds = 2.0f;  // real time for all of them

    engine::GameObject* panel = nullptr;
    engine::Text* levelText = nullptr;
    engine::Button* levelPrevButton = nullptr;
    engine::Button* levelNextButton = nullptr;
    engine::Text* gammaText = nullptr;
    engine::Button* gammaPrevButton = nullptr;
    engine::Button* gammaNextButton = nullptr;
    engine::InputField* moneyInputField = nullptr;
    engine::Slider* slider = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Button* closeButton = nullptr;  // hides the panel

    void Awake() override;
    void Start() override;
    void Update() override;

    void Open();
    void PrevLevel();
    void NextLevel();
    void PrevGamma();
    void NextGamma();
    void OnMoneyInput(const std::string& value);
    void SliderChanged(float value);
    void ToggleChanged(bool value);

    // One tap of the hidden gesture; the fifth within the time opens or closes the panel.
    void SecretTap();

    // The amount a money entry stands for: a decimal 32-bit signed integer, an optional sign
    // and digits only, nothing around it.
    static std::optional<int> ParseMoney(const std::string& value);

private:
    void ShowLevel();

    int taps_ = 0;
    float firstTapTime_ = 0.0f;
};

}  // namespace game
