/*
 * Shows one upgrade's level, price and affordability, and passes presses on to whoever listens.
 * The bought count read from GameData feeds the price, the level text and the segments. Those
 * change only when UpdateDescription or UpdatePrice is called, while the greying is worked out
 * again in every LateUpdate. Both kinds of feedback share buttonFeedback, so a new one first stops
 * the one still running.
 */
#include "game/ui/UIUpgradePanel.h"

#include <algorithm>
#include <string>

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXPool.h"
#include "game/core/GameData.h"
#include "game/ui/FillingUpgradeSegments.h"

namespace game {

using engine::Vector3;

void UIUpgradePanel::Start() {
    if (fillbutton) fillbutton->onClick.AddListener([this] { OnButtonPressed(); });
}

bool UIUpgradePanel::Affordable() const {
    const GameData* data = GameData::Instance();
    // Money equal to the price is enough: 50 pays for 50. Without game data nothing counts as
    // affordable.
    return data && data->Money() >= Price();
}

void UIUpgradePanel::LateUpdate() {
    if (!currencyText) return;
    // The colour has to be read before the first overwrite below; read later, it could be the
    // grey, and the price would then never regain its own look.
    if (!priceColorKnown_) {
        priceColor_ = currencyText->color;
        priceColorKnown_ = true;
    }
    const bool affordable = Affordable();
    currencyText->color = affordable ? priceColor_ : kUnaffordableColor;
    if (currencyImage) currencyImage->stateTint = affordable ? engine::Colors::white : kUnaffordableTint;
    // The price's pill (the image it sits on) dims too; the card still takes the press that says no.
    if (engine::Transform* pill = currencyText->transform().parent())
        if (auto* image = pill->gameObject().GetComponent<engine::Image>())
            image->stateTint = affordable ? engine::Colors::white : kUnaffordableButton;
}

void UIUpgradePanel::UpdateTitle(const std::string& title) {
    if (titleText) titleText->text = title;
}

int UIUpgradePanel::UpgradesBought() const {
    GameData* data = GameData::Instance();
    // Without game data the count is 0, so the panel reads "level 1" at the price for no
    // purchases.
    return data ? data->UpgradeCount(kind.counts) : 0;
}

void UIUpgradePanel::UpdateDescription() {
    const int n = UpgradesBought();
    if (descriptionText) descriptionText->text = "level " + std::to_string(n + 1);
    // The remainder restarts the row: with 4 per row, 3 purchases fill 3 segments, 4 fill none and
    // 5 fill one. The max keeps a row length of 0 from dividing by zero.
    if (withSegments && fillingUpgradeSegments) fillingUpgradeSegments->UpdateFilling(n % std::max(1, segmentsPerRow));
}

void UIUpgradePanel::UpdatePrice() {
    if (currencyText) currencyText->text = std::to_string(Price());
}

int UIUpgradePanel::Price() const {
    return kind.PriceAfter(UpgradesBought());
}

// A press during the last feedback starts the new one from the panel's rest pose.
void UIUpgradePanel::StopFeedback(bool resetScale) {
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

// Not enough money: the card shakes its head, and a soft knock says no.
void UIUpgradePanel::ButtonFailed() {
    StopFeedback(false);
    PlayFeedback(engine::Tweens::PunchRotation(transform(), Vector3(0.0f, 0.0f, 6.0f), 0.3f, 10, 1.0f));
    SFXPool::PlaySFX(SFXType::WeakHit);
}

void UIUpgradePanel::OnButtonPressed() {
    // Passing itself along lets one handler serve several panels and ask the sender for its price
    // and kind.
    OnUpgrade.Raise(this);
}

}  // namespace game
