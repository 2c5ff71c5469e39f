/*
 * Shows one upgrade's title, level and price, and reports presses on its button. The number
 * bought, read from GameData by type, is the source of both level and price, so UpdateDescription
 * and UpdatePrice must be called again after it changes. A press only raises OnUpgrade with the
 * type; ButtonSuccess and ButtonFailed play the answer, sharing a single feedback sequence.
 */
#include "game/ui/UIUpgradePanel.h"

#include <algorithm>
#include <string>

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/ui/FillingUpgradeSegments.h"

namespace game {

using engine::Vector3;

void UIUpgradePanel::Start() {
    if (fillbutton) fillbutton->onClick.AddListener([this] { OnButtonPressed(); });
}

void UIUpgradePanel::UpdateTitle(const std::string& title) {
    if (titleText) titleText->text = title;
}

int UIUpgradePanel::UpgradesBought() const {
    GameData* data = GameData::Instance();
    // Without GameData the panel shows level 1 and the base price.
    if (!data) return 0;
    switch (type) {
        case UpgradeType::Speed:
            return data->SpeedUpgrades();
        case UpgradeType::Health:
            return data->HpUpgrades();
        case UpgradeType::Team:
            return data->TeamUpgrades();
    }
    return 0;
}

void UIUpgradePanel::UpdateDescription() {
    const int n = UpgradesBought();
    if (descriptionText) descriptionText->text = "level " + std::to_string(n + 1);
    // The segments show progress within the current row: with 5 per row, 7 bought fills 2 and 10
    // bought fills 0. The lower bound of 1 prevents a division by zero.
    if (withSegments && fillingUpgradeSegments) fillingUpgradeSegments->UpdateFilling(n % std::max(1, segmentsPerRow));
}

void UIUpgradePanel::UpdatePrice() {
    if (currencyText) currencyText->text = std::to_string(Price());
}

int UIUpgradePanel::Price() const {
    // Rises linearly: base 100 and offset 50 with 3 bought give 250.
    return basePrice + UpgradesBought() * baseOffset;
}

// A press during the last feedback starts the new one from the panel's rest pose.
void UIUpgradePanel::StopFeedback(bool resetScale) {
    // With no feedback running, the panel's pose is left alone.
    if (!buttonFeedback.IsActive()) return;
    if (resetScale)
        transform().SetLocalScale(Vector3(1.0f));
    else
        transform().SetLocalRotation(engine::Quat::identity);
    buttonFeedback.Kill(true);
}

void UIUpgradePanel::PlayFeedback(engine::Tween punch) {
    buttonFeedback = engine::Tweens::NewSequence(scene());
    buttonFeedback.Append(punch.SetEase(engine::Ease::OutBounce).SetUpdate(true));
    buttonFeedback.SetUpdate(true);
}

void UIUpgradePanel::ButtonSuccess() {
    StopFeedback(true);
    PlayFeedback(engine::Tweens::PunchScale(transform(), Vector3(0.1f, 0.1f, 1.0f), 0.15f, 10, 1.0f));
}

void UIUpgradePanel::ButtonFailed() {
    StopFeedback(false);
    PlayFeedback(engine::Tweens::PunchRotation(transform(), Vector3(0.0f, 0.0f, 5.0f), 0.15f, 10, 1.0f));
}

void UIUpgradePanel::OnButtonPressed() {
    OnUpgrade.Raise(type);
}

}  // namespace game
