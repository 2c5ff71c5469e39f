/*
 * Ties the HUD to the game's events: Awake subscribes to the chase, to racers' deaths and to the
 * level's end, and the handlers move the widgets. A chase start runs PointerSweep, UpdateHitInfo
 * turns the pointer's place into a multiplier, and the chase end stops the sweep and settles the
 * progress bar. Sweep and press share isCurrentlyHitting, which freezes the pointer until the
 * punch tween is done. The best press is kept in bestHit for the dots on the level-passed card.
 * Widgets left unset are skipped.
 */
#include "game/ui/GameUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameServices.h"
#include "game/racers/RacerAI.h"
#include "game/services/HapticManager.h"
#include "game/ui/EscapeCard.h"
#include "game/ui/UiColors.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UIResourceBar.h"
#include "game/vehicles/RacerChaser.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

// A best of 12 or more gives three dots and 8 to 11 gives two; anything lower still gives one.
int GameUI::DotsFor(int bestMultiplier) {
    return bestMultiplier >= 12 ? 3 : bestMultiplier >= 8 ? 2 : 1;
}

GameUI* GameUI::Instance() {
    return GameServices::Lookup<GameUI>();
}

void GameUI::Awake() {
    subscriptions_[0] = RacerChaser::OnChaseEnded.Connect(this, &GameUI::OnChaseEnded);
    subscriptions_[1] = RacerChaser::OnChaseStarted.Connect(this, &GameUI::OnChaseStarted);
    segmentLenth = UnitLength();
    UpdateMoneyBars(false);
    GameData* data = GameData::Instance();
    if (LevelText && data) LevelText->text = std::to_string(data->Level());
    subscriptions_[2] = RacerAI::OnRacerDie.Connect(this, &GameUI::AnimateMoneyIncome);
    if (quitBtn) {
        quitBtn->onClick.AddListener([this] { ShowSplashScreen(true); });
        quitBtn->onClick.AddListener([] { HapticManager::HapticMedium(); });
    }
    if (data) subscriptions_[3] = data->OnEndLevel.Connect(this, &GameUI::OnLevelCompleted);
}

void GameUI::Start() {
    GameData* data = GameData::Instance();
    // With no tutorial step done, the splash leaves the way it does after the garage, with the
    // object lists switched and the slower fade; otherwise it just fades quickly.
    HideSplashScreen(data && data->TutorialStepsCompleted() == 0);
}

void GameUI::OnDestroy() {
    StopAllRoutines();
    // The handlers are bound to this object, so none may be called once it is gone.
    for (engine::Connection& subscription : subscriptions_) subscription.Disconnect();
}

float GameUI::BarWidth() const {
    return hitBar ? hitBar->rectTransform().rect().width : 0.0f;
}

// Width of one rule unit on the bar: a bar 600 wide under a rule of 12 units gives 50. The result
// is zero without a bar or with an empty rule, so check it before dividing by it.
float GameUI::UnitLength() const {
    const float units = hitRule.TotalWidth();
    return units > 0.0f ? BarWidth() / units : 0.0f;
}

void GameUI::UpdateMoneyBars(bool /*withAnim*/) {
    GameData* data = GameData::Instance();
    if (MoneyBarGarage && data) MoneyBarGarage->UpdateAmount(data->Money());
}

void GameUI::UpdateFocusProgressBar(float value) {
    if (focusProgressBG) focusProgressBG->gameObject().SetActive(value > 0.0f);
    if (focusProgress) focusProgress->SetFillAmount(value);
}

// --- the chase ---

void GameUI::OnChaseStarted() {
    isChasing = true;
    // The chase drive has already marked its racer, before this event went out.
    chased_ = nullptr;
    for (RacerAI* racer : RacerAI::AllRacers())
        if (racer && racer->InChase()) chased_ = racer;
    if (chaseHitWindow) chaseHitWindow->SetActive(true);
    StartRoutine(PointerSweep());
    if (joystick) joystick->ResetJoystick();
}

void GameUI::OnChaseEnded() {
    isChasing = false;
    // This stops every routine of the component, a waiting ShowLevelPassed as well as the sweep,
    // so the level's end must be announced after the chase's end, or its card would not come.
    StopAllRoutines();
    if (chaseHitWindow) chaseHitWindow->SetActive(false);
    // A wreck ends the chase just before its progress is stored, so the bar counts it already;
    // a racer that got away leaves the bar at the stored progress.
    RacerAI* racer = chased_.Get();
    // Both the racer and its state are read before chased_ is cleared, because the progress bar
    // and the escape card below still need them.
    const bool wrecked = racer && racer->isDestroyed;
    chased_ = nullptr;
    GameData* data = GameData::Instance();
    if (progressBar && data) progressBar->SetProgress(data->LevelProgress() + (wrecked ? 1 : 0));
    if (joystick) joystick->ResetJoystick();
    // A wreck has its own moment (the coin flies to the money); a racer that got away is told.
    // (The run report's count of escapes is fed by the chase camera's ChaseFramingWatch.)
    if (racer && !wrecked && escapeCard) escapeCard->Show(*racer);
}

// The clamp matters because the sweep's clock can run past either end: with frames of 0.3 s, t
// goes 0.9, 1.2, and the way back starts at 1.2, drawn at the bar's right end.
void GameUI::PlacePointer(float t, float d) {
    if (!hitPointer) return;
    const float k = std::clamp(t / d, 0.0f, 1.0f);
    hitPointer->SetAnchoredPosition(Vector2(BarWidth() * k, 0.0f));
}

// Across the bar in 1 s of game time, back in 1 s, and again while the chase lasts; a frozen
// pointer holds its place and its clock.
engine::Routine GameUI::PointerSweep() {
    for (;;) {
        const float d = 1.0f;
        float t = 0.0f;
        if (hitPointer) hitPointer->SetAnchoredPosition(Vector2(0.0f));
        while (t < d) {
            if (!isCurrentlyHitting) {
                PlacePointer(t, d);
                t += engine::Time::deltaTime();
            }
            // The wait stands outside the freeze check on purpose: a frozen pointer leaves t
            // unchanged, so without a wait on each pass the loop would never give the frame back.
            co_await engine::Wait::NextFrame();
        }
        while (t > 0.0f) {
            if (!isCurrentlyHitting) {
                PlacePointer(t, d);
                t -= engine::Time::deltaTime();
            }
            co_await engine::Wait::NextFrame();
        }
        // Reached only after a full trip there and back. OnChaseEnded usually stops the routine
        // sooner, in the middle of a sweep.
        if (!isChasing) co_return;
    }
}

void GameUI::UpdateHitInfo() {
    // A press during the freeze is ignored, so one stop of the pointer cannot be scored twice.
    if (isCurrentlyHitting || !hitPointer) return;
    // The bar may have been laid out again since the start (a resized window): measure it now.
    segmentLenth = UnitLength();
    // The pointer's x is turned into rule units: with a unit length of 50, x = 275 asks for the
    // segment at 5.5. A bar without width counts as position 0.
    const int i = hitRule.SegmentAt(segmentLenth > 0.0f ? hitPointer->anchoredPosition().x / segmentLenth : 0.0f);
    // A reference, so the assignment below stores the multiplier where HitMultiplier keeps it.
    int& hit = HitMultiplier();
    hit = MultiplierForSegment(i);
    bestHit = std::max(bestHit, hit);
    isCurrentlyHitting = true;
    // Both punches wait 0.6 s and last 0.4 s, so the pointer stands for about 1 s after a press.
    // The end of the second one lets the sweep go on and the next press count.
    engine::Tweens::PunchScale(hitPointer->transform(), Vector3(1.0f), 0.4f, 10, 1.0f).SetDelay(0.6f);
    engine::Tweens::PunchRotation(hitPointer->transform(), Vector3(0.0f, 0.0f, 10.0f), 0.4f, 10, 1.0f)
        .SetDelay(0.6f)
        .OnComplete([this] { isCurrentlyHitting = false; });
}

// --- money, level, splash ---

void GameUI::AnimateMoneyIncome(RacerAI* racer) {
    if (!moneyInComeIcon || !racer) return;
    engine::Camera* camera = engine::Camera::main();
    engine::Canvas* canvas = moneyInComeIcon->canvas();
    // The icon starts over the racer: its world position is projected to the screen, then
    // converted to canvas units. Without a camera or canvas it starts from wherever it was.
    if (camera && canvas) {
        const Vector3 screen = camera->WorldToScreenPoint(racer->transform().position());
        moneyInComeIcon->SetCanvasPosition(canvas->ScreenToCanvas(Vector2(screen.x, screen.y)));
    }
    moneyInComeIcon->gameObject().SetActive(true);
    moneyInComeIcon->transform().SetLocalScale(Vector3(1.0f));
    engine::Tweens::Scale(moneyInComeIcon->transform(), 0.1f, 0.5f).SetDelay(0.5f);
    // Without a money bar the target is the icon's own place, so it stays put but the completion
    // below still hides it.
    Vector2 to = moneyInComeIcon->canvasPosition();
    if (MoneyBarGarage)
        if (auto* bar = MoneyBarGarage->GetComponent<engine::RectTransform>()) to = bar->canvasPosition();
    engine::RectTransform* icon = moneyInComeIcon;
    // The flight runs from 0.2 s to 1.2 s and the shrinking from 0.5 s to 1 s, so the icon is at a
    // tenth of its size before it lands. The money shown changes only on landing.
    engine::Tweens::CanvasMove(*moneyInComeIcon, to, 1.0f)
        .SetDelay(0.2f)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([this, icon] {
            icon->gameObject().SetActive(false);
            UpdateMoneyBars(true);
            if (MoneyBarGarage) engine::Tweens::PunchScale(MoneyBarGarage->transform(), Vector3(0.2f), 0.2f, 10, 1.0f);
        });
}

void GameUI::OnLevelCompleted() {
    HapticManager::HapticLevelPassed();
    StartRoutine(ShowLevelPassed());
}

engine::Routine GameUI::ShowLevelPassed() {
    // The last wreck stays in view while the camera holds on it, then the card comes.
    co_await engine::Wait::Seconds(levelPassedDelay);
    // The bar changes parent before inGameScreen is switched off, since an inactive parent would
    // hide it too.
    if (progressBar) {
        progressBar->transform().SetParent(&transform(), true);
        progressBar->transform().SetAsFirstSibling();
    }
    if (inGameScreen) inGameScreen->SetActive(false);
    // The dots say how well the level was hit: its best press lights one, two or three.
    const int lit = DotsFor(bestHit);
    for (size_t i = 0; i < levelDots.size(); ++i)
        if (levelDots[i]) levelDots[i]->color = int(i) < lit ? UiColors::kGold : UiColors::kUnlit;
    if (levelPassedScreen) levelPassedScreen->SetActive(true);
    if (confettiParent) confettiParent->SetActive(true);
}

void GameUI::ShowSplashScreen(bool afterGarage) {
    if (!splashScreenGO || !splashScreenBG || !splashScreenTitle) return;
    splashScreenGO->SetActive(true);
    splashScreenTitle->transform().SetLocalScale(Vector3(0.0f));
    splashScreenBG->SetAlpha(0.0f);
    engine::Tweens::Fade(*splashScreenBG, 1.0f, fadeDuration).SetDelay(fadeDelay).SetUpdate(true);
    // The title is done at 0.9 s, and only then does the return from the garage go on to
    // HideSplashScreen, which switches the objects. Keep fadeDelay plus fadeDuration within that
    // time if the background is to cover the switch. With afterGarage false the splash stays up
    // until someone hides it.
    engine::Tweens::Scale(splashScreenTitle->transform(), 1.0f, 0.25f)
        .SetDelay(0.65f)
        .SetEase(engine::Ease::InBounce)
        .SetUpdate(true)
        .OnComplete([this, afterGarage] {
            if (afterGarage) HideSplashScreen(true);
        });
}

void GameUI::HideSplashScreen(bool afterGarage) {
    // The lists are switched ahead of the splash check, so the screens change even where no splash
    // is set.
    if (afterGarage) {
        for (engine::GameObject* o : GoToTurnOffOnSplash)
            if (o) o->SetActive(false);
        for (engine::GameObject* o : GoToTurnOnOnSplash)
            if (o) o->SetActive(true);
    }
    if (!splashScreenGO || !splashScreenBG || !splashScreenTitle) return;
    // Full scale and opacity are set first, so the fade starts from a covered screen even when
    // ShowSplashScreen did not run before, as from Start.
    splashScreenTitle->transform().SetLocalScale(Vector3(1.0f));
    splashScreenBG->SetAlpha(1.0f);
    engine::Tweens::Fade(*splashScreenBG, 0.0f, afterGarage ? 0.5f : 0.125f).SetDelay(afterGarage ? 0.4f : 0.01f);
    engine::GameObject* splash = splashScreenGO;
    // After the garage the title's shrink and the background's fade both end at 0.9 s (0.65 + 0.25
    // and 0.4 + 0.5). The title's tween is the one that switches the splash off, so keep the two
    // in step when changing either.
    engine::Tweens::Scale(splashScreenTitle->transform(), 0.0f, afterGarage ? 0.25f : 0.0625f)
        .SetDelay(afterGarage ? 0.65f : 0.01f)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([splash] { splash->SetActive(false); });
}

}  // namespace game
