#include "game/ui/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/guidance/PointerManager.h"
#include "game/racers/RacerAI.h"
#include "game/ui/HitButton.h"
#include "game/ui/UIUpgradePanel.h"
#include "game/vehicles/RacerChaser.h"

namespace game {

using engine::Vector3;

namespace {
// Turns an absent GameData into an exception, so callers can use the reference without a null
// check.
GameData& Data() {
    GameData* data = GameData::Instance();
    if (!data) throw std::runtime_error("TutorialManager : the scene has no GameData");
    return *data;
}
}  // namespace

void TutorialManager::Start() {
    if (tutorialText) hintSize_ = tutorialText->rectTransform().sizeDelta;
    SetHintShown(false);
    StartRoutine(SetUp());
}

void TutorialManager::OnDestroy() {
    fingerDown_.Disconnect();
    chaseStarted_.Disconnect();
    chaseEnded_.Disconnect();
    hitPressed_.Disconnect();
    upgrades_.clear();
    watchedPanels_.clear();
    if (playListener_ >= 0 && playButton) playButton->onClick.RemoveListener(playListener_);
}

void TutorialManager::Update() {
    // A player on the keys or a gamepad never puts a finger on the stick: driving it counts.
    if (waitingForFinger_ && joystick && glm::length(joystick->Direction()) > 0.0f) StartSecondStep();
    // Money spent elsewhere (or taken by the testers' panel) while the garage lesson waits.
    if (waitingForUpgrade_ && !playShown_ && !CanAffordAnUpgrade()) ShowPlayButton();
}

engine::Routine TutorialManager::SetUp() {
    // Real time, so a slowed game clock does not stretch it: at a time scale of 0.1 this wait
    // would last 2 s.
    co_await engine::Wait::Realtime(0.2f);
    const int steps = Data().TutorialStepsCompleted();
    if (steps == 0) {
        co_await engine::Wait::Seconds(0.3f);
        StartFirstStep();
    } else if (steps == 2) {
        StartThirdStep();
    } else {
        gameObject().SetActive(false);
    }
}

void TutorialManager::LateUpdate() {
    // The hand may lie over the control it points at, and nothing else.
    if (tutorialHand)
        if (auto* layer = tutorialHand->gameObject().GetComponent<engine::LayoutLayer>()) {
            const bool hinting = tutorialText && tutorialText->gameObject().activeInHierarchy();
            const std::string shown = hinting ? tutorialText->text : std::string();
            engine::GameObject* target = playButton ? &playButton->gameObject() : nullptr;
            if (tutorialTexts.size() > 2 && shown == tutorialTexts[0] && joystick) target = &joystick->gameObject();
            if (tutorialTexts.size() > 2 && shown == tutorialTexts[1] && hitWindow) target = &hitWindow->gameObject();
            if (tutorialTexts.size() > 2 && shown == tutorialTexts[2] && panel) target = &panel->gameObject();
            layer->over = target;
        }
    // The first lesson's sweep follows the stick when the screen turns.
    if (waitingForFinger_ && tutorialHand)
        if (engine::Canvas* canvas = tutorialHand->canvas(); canvas && canvas->size() != sweptFor_) SweepHandOverStick();
    bool covered = false;
    for (engine::GameObject* p : coveringPanels) covered = covered || (p && p->activeInHierarchy());
    if (group) group->alpha = covered ? 0.0f : 1.0f;
    // The chase hint stands clear of the hit window, wherever the screen's shape put it: above it
    // in a tall screen, beside it (where the stick stood) in a wide one.
    if (hitWindow && tutorialText && tutorialText->gameObject().activeInHierarchy() && tutorialTexts.size() > 1 &&
        tutorialText->text == tutorialTexts[1]) {
        engine::RectTransform& hint = tutorialText->rectTransform();
        engine::Canvas* canvas = hint.canvas();
        const bool wide = canvas && canvas->size().x > canvas->size().y;
        const engine::UiRect own = hitWindow->rect();
        const engine::Vector2 lo = hitWindow->LocalToCanvas(own.min()), hi = hitWindow->LocalToCanvas(own.max());
        hint.sizeDelta = wide ? engine::Vector2(500.0f, 150.0f) : HintBox();
        // The hand on the hit control, as large as the window is drawn (smaller in a wide screen).
        if (tutorialHand && hitButton)
            if (auto* button = hitButton->GetComponent<engine::RectTransform>()) {
                const float scale = hitWindow->transform().localScale().x;
                tutorialHand->SetCanvasPosition(button->canvasPosition() + kHandOnHit * scale);
                tutorialHand->transform().SetLocalScale(engine::Vector3(scale, scale, 1.0f));
            }
        if (wide) {
            hint.SetCanvasPosition(engine::Vector2(lo.x - 20.0f - 0.6f * hint.sizeDelta.x, (lo.y + hi.y) * 0.5f));
        } else {
            const float wanted = hi.y + hint.sizeDelta.y * 0.6f + 10.0f;
            const engine::Vector2 at = hint.canvasPosition();
            if (at.y < wanted) hint.SetCanvasPosition(engine::Vector2(at.x, wanted));
        }
    }
    // The garage lesson's hand points at the Speed card's price wherever the card row stands.
    if (panel && tutorialHand && tutorialText && tutorialText->gameObject().activeInHierarchy() &&
        tutorialTexts.size() > 2 && tutorialText->text == tutorialTexts[2])
        if (auto* card = panel->GetComponent<engine::RectTransform>()) {
            // As small as the cards are drawn, so it points at the price and not at Play below.
            const float scale = card->transform().parent() ? card->transform().parent()->localScale().x : 1.0f;
            tutorialHand->SetCanvasPosition(card->canvasPosition() + kHandOnPrice * scale);
            tutorialHand->transform().SetLocalScale(engine::Vector3(scale, scale, 1.0f));
        }
}

void TutorialManager::SweepHandOverStick() {
    if (!tutorialHand) return;
    handSequence.Kill(false);
    handSequence = engine::Tweens::NewSequence(scene());
    // Over the stick's rest, wherever the screen's shape puts it (the lower left of a wide one).
    engine::Vector2 centre = tutorialHandPositions.at(0);
    if (joystick && joystick->background) {
        tutorialHand->SetCanvasPosition(joystick->background->canvasPosition());
        centre = tutorialHand->anchoredPosition();
    }
    float sweep = kHandSweep;
    if (engine::Canvas* canvas = tutorialHand->canvas()) {
        sweptFor_ = canvas->size();
        // Near the screen's side (the stick's corner) it drags shorter, so the fingertip stays in sight.
        const float room = sweptFor_.x * 0.5f - std::abs(centre.x) - 60.0f;
        sweep = std::clamp(room, 60.0f, kHandSweep);
    }
    tutorialHand->SetAnchoredPosition(centre);
    handSequence.Append(
        engine::Tweens::AnchorPosX(*tutorialHand, centre.x + sweep, 1.0f).SetEase(engine::Ease::Linear));
    handSequence.Append(
        engine::Tweens::AnchorPosX(*tutorialHand, centre.x - sweep, 1.0f).SetEase(engine::Ease::Linear));
    handSequence.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

engine::Vector2 TutorialManager::HintBox() const {
    engine::Vector2 box = hintSize_;
    if (engine::Canvas* canvas = tutorialText ? tutorialText->rectTransform().canvas() : nullptr)
        box.x = std::min(box.x, canvas->size().x / kHintPulse - 40.0f);
    return box;
}

void TutorialManager::ShowHint(int entry) {
    SetHintShown(true);
    if (tutorialText) {
        tutorialText->rectTransform().sizeDelta = HintBox();
        tutorialText->text = tutorialTexts.at(size_t(entry));
        tutorialText->rectTransform().SetAnchoredPosition(tutorialTextsPositions.at(size_t(entry)));
    }
    if (tutorialHand) {
        tutorialHand->SetAnchoredPosition(tutorialHandPositions.at(size_t(entry)));
        tutorialHand->transform().SetLocalScale(engine::Vector3(1.0f));
    }
}

void TutorialManager::SetHintShown(bool shown) {
    if (tutorialText) tutorialText->gameObject().SetActive(shown);
    if (tutorialHand) tutorialHand->gameObject().SetActive(shown);
}

void TutorialManager::KillTweens() {
    handSequence.Kill(false);
    if (tutorialText) engine::Tweens::KillAll(tutorialText->gameObject(), false);
    if (tutorialHand) engine::Tweens::KillAll(tutorialHand->gameObject(), false);
}

// --- the stick ---

void TutorialManager::StartFirstStep() {
    ShowHint(0);
    RacerAI::isInTutorial() = true;
    RacerAI::tutorialRacer() = racerAI;
    KillTweens();
    handSequence = engine::Tweens::NewSequence(scene());
    if (racerAI && racerAI->rb) racerAI->rb->SetIsKinematic(true);  // it waits where it stands
    if (tutorialText) engine::Tweens::Scale(tutorialText->transform(), 1.2f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    SweepHandOverStick();
    fingerDown_ = engine::Joystick::OnFingerDown.Connect(this, &TutorialManager::StartSecondStep);
    waitingForFinger_ = true;
}

void TutorialManager::StartSecondStep() {
    fingerDown_.Disconnect();
    waitingForFinger_ = false;
    // The chase lesson is waited for from now on, so a racer locked in the next moments still
    // gets it.
    chaseStarted_ = RacerChaser::OnChaseStarted.Connect(this, &TutorialManager::StartChaseTutorial);
    waitingForChase_ = true;
    StartRoutine(ReleaseRacer());
}

engine::Routine TutorialManager::ReleaseRacer() {
    KillTweens();
    SetHintShown(false);
    if (racerAI && racerAI->rb) racerAI->rb->SetIsKinematic(false);  // off it goes
    // The player gets 2 s to see the racer leave before the pointer to it appears.
    co_await engine::Wait::Seconds(2.0f);
    if (!pointerManager) pointerManager = scene().FindFirst<PointerManager>(true);
    if (pointerManager) pointerManager->ShowImmediately();
}

// --- the chase ---

void TutorialManager::StartChaseTutorial() {
    ShowHint(1);
    if (waitingForChase_) {
        chaseStarted_.Disconnect();
        waitingForChase_ = false;
        // Until the press, the hint goes with each chase's end and comes back with the next.
        chaseEnded_ = RacerChaser::OnChaseEnded.Connect(this, &TutorialManager::OnChaseOverWhileWaiting);
        chaseStarted_ = RacerChaser::OnChaseStarted.Connect(this, &TutorialManager::StartChaseTutorial);
        if (hitButton) hitPressed_ = hitButton->onPressed.Connect(this, &TutorialManager::OnChaseEndedHandler);
        waitingForHit_ = true;
    }
    KillTweens();
    // The last chase's tap was cut off mid-swing: start this one upright, or the hand swings
    // only what is left of the way to its end angle.
    if (tutorialText) tutorialText->transform().SetLocalScale(Vector3(1.0f));
    if (tutorialHand) tutorialHand->transform().SetLocalRotation(engine::Quat::identity);
    if (tutorialText) engine::Tweens::Scale(tutorialText->transform(), 1.2f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    if (tutorialHand)
        engine::Tweens::LocalRotate(tutorialHand->transform(), Vector3(0.0f, 0.0f, -25.0f), 0.7f)
            .SetLoops(-1, engine::LoopType::Restart);
}

void TutorialManager::OnChaseOverWhileWaiting() {
    if (waitingForHit_) SetHintShown(false);
}

void TutorialManager::OnChaseEndedHandler() {
    hitPressed_.Disconnect();
    chaseEnded_.Disconnect();
    chaseStarted_.Disconnect();
    waitingForHit_ = false;
    Data().SetTutorialStepsCompleted(2);
    KillTweens();
    SetHintShown(false);
}

// --- the garage ---

void TutorialManager::StartThirdStep() {
    ShowHint(2);
    if (playButton) playButton->interactable = false;
    handSequence.Kill(false);
    if (tutorialText)
        engine::Tweens::Scale(tutorialText->transform(), 1.2f, 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true);
    if (tutorialHand)
        engine::Tweens::LocalRotate(tutorialHand->transform(), Vector3(0.0f, 0.0f, -25.0f), 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true);
    watchedPanels_.clear();
    if (panel) watchedPanels_.emplace_back(panel);
    for (UIUpgradePanel* other : panels)
        if (other && other != panel) watchedPanels_.emplace_back(other);
    for (const engine::Ref<UIUpgradePanel>& watched : watchedPanels_)
        upgrades_.push_back(watched->OnUpgrade.Connect(this, &TutorialManager::ShowPlayButtonFor));
    waitingForUpgrade_ = true;
    if (!CanAffordAnUpgrade()) ShowPlayButton();  // nothing to buy with: the lesson cannot hold Play
}

bool TutorialManager::CanAffordAnUpgrade() const {
    GameData* data = GameData::Instance();
    if (!data) return false;
    for (const engine::Ref<UIUpgradePanel>& watched : watchedPanels_)
        if (watched && watched->Price() <= data->Money()) return true;
    return false;
}

void TutorialManager::ShowPlayButtonFor(UIUpgradePanel*) {
    ShowPlayButton();
}

void TutorialManager::ShowPlayButton() {
    if (!playButton) return;
    playShown_ = true;
    playButton->interactable = true;
    if (tutorialText) tutorialText->gameObject().SetActive(false);
    if (playListener_ < 0) playListener_ = playButton->onClick.AddListener([this] { OnPlayBtnClick(); });
    if (tutorialHand) {
        if (auto* play = playButton->GetComponent<engine::RectTransform>())
            tutorialHand->SetCanvasPosition(play->canvasPosition());
        tutorialHand->SetAnchoredPosition(tutorialHand->anchoredPosition() + tutorialHandPositions.at(3));
        // Play sits low in a short screen: the tip goes up the button until the palm is on the screen.
        if (engine::Canvas* canvas = tutorialHand->canvas()) {
            const engine::Vector2 tip = tutorialHand->canvasPosition();
            const float lowest = -0.5f * canvas->size().y + kHandReach;
            if (tip.y < lowest) tutorialHand->SetCanvasPosition(engine::Vector2(tip.x, lowest));
        }
    }
}

void TutorialManager::OnPlayBtnClick() {
    if (playListener_ >= 0 && playButton) playButton->onClick.RemoveListener(playListener_);
    // A negative token means no listener, so OnDestroy will not try to remove it again.
    playListener_ = -1;
    if (tutorialHand) tutorialHand->gameObject().SetActive(false);
    // With 3 stored, SetUp matches neither lesson at the next Start and switches the tutorial off.
    Data().SetTutorialStepsCompleted(3);
}

}  // namespace game
