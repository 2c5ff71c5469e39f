/*
 * Connects the testers' controls to the running game. Button presses go to GameCore to step the
 * level or gamma, and typed money goes to GameData, after which GameUI redraws its money bars. F1
 * and the tap gesture both end in Open, which flips the panel's visibility. Controls and
 * singletons are checked for null before use, so a scene may supply only some of them.
 */
#include "game/ui/UICheatPanel.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameCore.h"
#include "game/core/GameData.h"
#include "game/ui/GameUI.h"

namespace game {

void UICheatPanel::Awake() {
    const struct {
        engine::Button* button;
        void (UICheatPanel::*step)();
    } steps[] = {{levelPrevButton, &UICheatPanel::PrevLevel},
                 {levelNextButton, &UICheatPanel::NextLevel},
                 {gammaPrevButton, &UICheatPanel::PrevGamma},
                 {gammaNextButton, &UICheatPanel::NextGamma}};
    for (const auto& s : steps) {
        if (!s.button) continue;
        s.button->onClick.RemoveAllListeners();
        // The listener outlives this loop and the local table, so it captures its own copy of the
        // member pointer and not a reference to the entry.
        auto step = s.step;
        s.button->onClick.AddListener([this, step] { (this->*step)(); });
    }
    if (closeButton) closeButton->onClick.AddListener([this] {
            if (panel) panel->SetActive(false);
        });
    if (moneyInputField) moneyInputField->onValueChanged.AddListener([this](const std::string& v) { OnMoneyInput(v); });
    if (slider) slider->onValueChanged.AddListener([this](float v) { SliderChanged(v); });
    if (toggle) toggle->onValueChanged.AddListener([this](bool v) { ToggleChanged(v); });
}

void UICheatPanel::Start() {
    ShowLevel();
}

void UICheatPanel::Update() {
    if (engine::Input::GetKeyDown(engine::Key::F1)) Open();
}

void UICheatPanel::Open() {
    if (panel) panel->SetActive(!panel->activeSelf());
}

void UICheatPanel::SecretTap() {
    const float now = engine::Time::realtimeSinceStartup();
    // The window is measured from the first tap, not between taps. With a first tap at 10.0 s, a
    // fifth at 12.0 s still counts, while one at 12.1 s starts a new series. The taps_ == 0 test
    // keeps an old firstTapTime_ from being used.
    if (taps_ == 0 || now - firstTapTime_ > kSecretTapSeconds) {
        taps_ = 0;
        firstTapTime_ = now;
    }
    if (++taps_ < kSecretTaps) return;
    // Cleared before opening, so a sixth tap begins a new series instead of toggling the panel
    // again.
    taps_ = 0;
    Open();
}

void UICheatPanel::ShowLevel() {
    GameData* data = GameData::Instance();
    if (levelText && data) levelText->text = "LEVEL " + std::to_string(data->Level());
}

void UICheatPanel::PrevLevel() {
    if (GameCore* core = GameCore::Instance()) core->CheatPreviousLevel();
    ShowLevel();
}

void UICheatPanel::NextLevel() {
    if (GameCore* core = GameCore::Instance()) core->CheatNextLevel();
    ShowLevel();
}

void UICheatPanel::PrevGamma() {
    // The step is taken while building the label's text, so without gammaText the gamma stays
    // where it is.
    if (GameCore* core = GameCore::Instance())
        if (gammaText) gammaText->text = "GAMMA " + std::to_string(core->CheatPreviousGamma());
}

void UICheatPanel::NextGamma() {
    if (GameCore* core = GameCore::Instance())
        if (gammaText) gammaText->text = "GAMMA " + std::to_string(core->CheatNextGamma());
}

// Checks every character first because strtoll alone would skip leading spaces and stop quietly at
// trailing junk. An empty string or a lone sign gives nothing; "-250" gives -250, and "2147483648"
// is refused as one above INT_MAX.
std::optional<int> UICheatPanel::ParseMoney(const std::string& value) {
    size_t i = 0;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) ++i;
    if (i == value.size()) return std::nullopt;
    for (size_t k = i; k < value.size(); ++k)
        if (value[k] < '0' || value[k] > '9') return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long long n = std::strtoll(value.c_str(), nullptr, 10);
    if (errno == ERANGE || n < INT_MIN || n > INT_MAX) return std::nullopt;
    return int(n);
}

void UICheatPanel::OnMoneyInput(const std::string& value) {
    GameData* data = GameData::Instance();
    if (!data) return;
    // Runs on each edit, so half-typed text such as "-" leaves the money unchanged.
    if (std::optional<int> money = ParseMoney(value)) data->SetMoney(*money);
    if (GameUI* ui = GameUI::Instance()) ui->UpdateMoneyBars(false);
}

void UICheatPanel::SliderChanged(float) {}

void UICheatPanel::ToggleChanged(bool) {}

}  // namespace game
