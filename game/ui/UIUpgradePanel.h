#pragma once
// One upgrade on sale in the garage, of one kind of the rules' table: its level, its price, a row
// of segments that fills towards the next car body, and the buy control. The panel only tells the
// screen that its control was pressed; the screen decides whether the money is there and calls
// back for the feedback.
#include <string>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Color.h"
#include "game/rules/UpgradeKind.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class FillingUpgradeSegments;

class UIUpgradePanel : public engine::Component {
public:
    UpgradeKind kind;  // what it sells, at what price
    bool withSegments = false;
    engine::Text* titleText = nullptr;
    engine::Text* descriptionText = nullptr;  // "level N"
    engine::Button* fillbutton = nullptr;  // the buy control
    engine::Button* button = nullptr;
    engine::Text* buttonText = nullptr;
    engine::Text* currencyText = nullptr;  // the price
    engine::Image* currencyImage = nullptr;
    FillingUpgradeSegments* fillingUpgradeSegments = nullptr;
    engine::Event<UIUpgradePanel*> OnUpgrade;  // its buy control was pressed
    engine::Sequence buttonFeedback;  // the feedback running, if any
    // Purchases per full segment row; the row starts again after this many (a new car body
    // comes every newCarVisualLevelsNeeded speed upgrades, which the shipped scene matches).
    int segmentsPerRow = 4;
    static constexpr engine::Color kUnaffordableColor{0.55f, 0.57f, 0.62f, 1.0f};  // a greyed price
    static constexpr engine::Color kUnaffordableTint{0.6f, 0.6f, 0.6f, 0.6f};      // and its coin
    static constexpr engine::Color kUnaffordableButton{0.45f, 0.47f, 0.5f, 1.0f};  // and the pill it sits on

    void Start() override;
    // Keeps the price's look in step with the money: greyed while the player cannot pay it.
    void LateUpdate() override;
    bool Affordable() const;

    void UpdateTitle(const std::string& title);
    void UpdateDescription();
    void UpdatePrice();
    int Price() const;
    void ButtonSuccess();
    void ButtonFailed();
    void OnButtonPressed();

    // Upgrades of this panel's kind bought so far (the count of the save's counter it raises).
    int UpgradesBought() const;

private:
    void StopFeedback(bool resetScale);
    engine::Color priceColor_{1.0f};  // the price's own colour, shown while it can be paid
    bool priceColorKnown_ = false;
    void PlayFeedback(engine::Tween punch);
};

}  // namespace game
