/*
 * Each frame the bot does one of three things: handles a showing screen, strikes during a chase,
 * or hunts on the road. Screens come first and end the frame's work, so neither driving nor
 * striking happens under them. Hunting only hands the road driver a goal, and striking only
 * presses the hit control; both, like the screen handling, read their state from the game UI found
 * in Start.
 */
#include "game/autopilot/Autopilot.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"
#include "game/guidance/PointerManager.h"
#include "game/racers/RacerAI.h"
#include "game/ui/GameUI.h"
#include "game/ui/HitButton.h"
#include "game/ui/UIUpgradePanel.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/RoadDriver.h"

namespace game {

void Autopilot::Start() {
    ui_ = GameUI::Instance();
    car_ = GetComponent<CarUserControl>();
    pointer_ = scene().FindFirst<PointerManager>(true);
    // The hit control is looked up once, here; without a chase window the reference stays empty
    // and Strike does nothing.
    if (GameUI* ui = ui_.Get())
        if (ui->chaseHitWindow) hit_ = ui->chaseHitWindow->GetComponentInChildren<HitButton>(true);
}

RacerAI* Autopilot::Quarry() const {
    // The racer the pointer shows, as a person would follow it; before it shows, the nearest.
    if (PointerManager* pointer = pointer_.Get())
        if (RacerAI* shown = pointer->nearestRacer.Get())
            if (!shown->isDestroyed && shown->gameObject().activeInHierarchy()) return shown;
    RacerAI* best = nullptr;
    float bestDistance = 0.0f;
    const engine::Vector3 at = transform().position();
    // Entries may be null or wrecked, so each is checked before its distance counts. On a tie the
    // earlier racer stays; with none left the result is null and Hunt clears the goal.
    for (RacerAI* racer : RacerAI::AllRacers()) {
        if (!racer || racer->isDestroyed || !racer->gameObject().activeInHierarchy()) continue;
        const float d = engine::Vec3::Distance(at, racer->transform().position());
        if (!best || d < bestDistance) {
            best = racer;
            bestDistance = d;
        }
    }
    return best;
}

void Autopilot::Update() {
    GameUI* ui = ui_.Get();
    if (!ui) return;
    // A screen to press on: the level-passed screen's Continue, or the garage's Play.
    engine::GameObject* garage = ui->GoToTurnOffOnSplash.empty() ? nullptr : ui->GoToTurnOffOnSplash[0];
    const bool passed = ui->levelPassedScreen && ui->levelPassedScreen->activeInHierarchy();
    const bool inGarage = garage && garage->activeInHierarchy();
    if (passed || inGarage) {
        OnScreen();
        // Unscaled time keeps this wait running at the same pace when game time is slowed or
        // stopped.
        screenFor_ += engine::Time::unscaledDeltaTime();
        if (screenFor_ < thinkDelay) return;
        if (passed && !pressedContinue_) {
            if (auto* next = ui->levelPassedScreen->GetComponentInChildren<engine::Button>()) {
                next->Press();
                pressedContinue_ = true;
            }
        } else if (inGarage && ui->quitBtn && ui->quitBtn->gameObject().activeInHierarchy()) {
            // The cheapest upgrade it can pay for, once a visit, then on to the road.
            if (!boughtThisVisit_) {
                // Set before the search, so a visit with nothing affordable goes on to Play in
                // this same frame, and the pass after a purchase skips the search.
                boughtThisVisit_ = true;
                UIUpgradePanel* cheapest = nullptr;
                GameData* data = GameData::Instance();
                const std::vector<UIUpgradePanel*> panels = garage->GetComponentsInChildren<UIUpgradePanel>();
                // With 100 in hand and prices 120, 80 and 50, the pick moves from 80 to 50 and 120
                // is passed over.
                for (UIUpgradePanel* panel : panels)
                    if (data && panel->Price() <= data->Money() && (!cheapest || panel->Price() < cheapest->Price()))
                        cheapest = panel;
                if (cheapest && cheapest->fillbutton) {
                    cheapest->fillbutton->Press();
                    screenFor_ = 0.0f;  // a moment to see it bought
                    return;
                }
            }
            // The flag clears only with the press, so while the button is not interactable the bot
            // retries each frame without buying again.
            if (ui->quitBtn->interactable) {
                ui->quitBtn->Press();
                screenFor_ = 0.0f;
                boughtThisVisit_ = false;
            }
        }
        return;
    }
    screenFor_ = 0.0f;
    if (ui->isChasing)
        Strike();
    else
        Hunt();
}

void Autopilot::Hunt() {
    if (!driver) return;
    if (RacerAI* racer = Quarry())
        driver->SetGoal(racer->transform().position());
    else
        driver->ClearGoal();
}

void Autopilot::Strike() {
    GameUI* ui = ui_.Get();
    HitButton* hit = hit_.Get();
    if (!ui || !hit || !ui->hitPointer || ui->segmentLenth <= 0.0f) return;
    const float needle = ui->hitPointer->anchoredPosition().x / ui->segmentLenth;  // bar units
    if (PressesAt(ui->hitRule, needle, aimWithin)) hit->Press();
}

// Both ends are excluded: with the best segment centred at 5, 2 wide, and `within` 0.3, the reach
// is 0.6 and needles between 4.4 and 5.6 press.
bool Autopilot::PressesAt(const HitBarRule& rule, float needle, float within) {
    const float aim = rule.BestCentre();
    const float reach = within * rule.WidthOf(rule.BestSegment());
    return needle > aim - reach && needle < aim + reach;
}

}  // namespace game
