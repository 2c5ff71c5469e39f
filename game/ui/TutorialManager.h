#pragma once
// Teaches a new player the game in three lessons over the first levels: steer with the stick
// (the first racer waits, held still, until the stick is touched), hit the racer in the first
// chase, and buy an upgrade in the garage before playing on. Each lesson shows a pulsing hint and
// a pointing hand, waits for the player's action and stores its progress in
// TutorialStepsCompleted: 0 before, 2 after the chase lesson, 3 when it is done.
#include <string>
#include <vector>

#include "engine/event/Connection.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/ui/UIUpgradeScreen.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Joystick;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class HitButton;
class PointerManager;
class RacerAI;
class UIUpgradePanel;

class TutorialManager : public engine::Component {
public:
    engine::Text* tutorialText = nullptr;
    engine::RectTransform* tutorialHand = nullptr;
    std::vector<std::string> tutorialTexts;               // 0 the stick, 1 the chase, 2 the upgrade
    std::vector<engine::Vector2> tutorialTextsPositions;  // anchored positions of the hint
    std::vector<engine::Vector2> tutorialHandPositions;   // of the hand; 3: its offset from Play
    PointerManager* pointerManager = nullptr;
    RacerAI* racerAI = nullptr;       // the racer the first lesson holds still
    UIUpgradePanel* panel = nullptr;  // the panel the garage lesson's hand points at
    engine::Button* playButton = nullptr;
    HitButton* hitButton = nullptr;
    engine::Sequence handSequence;

    // The stick the first lesson watches: keys and a gamepad drive it without a finger, and
    // they end the lesson too.
    engine::Joystick* joystick = nullptr;

    // Every panel on sale in the garage: a press on any of them opens Play, and so does money
    // too short for all of them (else a player who spent it all elsewhere could never play on).
    std::vector<UIUpgradePanel*> panels;

    // Panels that open over the lessons (the settings, the testers' panel): the hint and the hand
    // keep out of sight while one is open.
    std::vector<engine::GameObject*> coveringPanels;
    engine::CanvasGroup* group = nullptr;       // fades the hint and the hand together
    engine::RectTransform* hitWindow = nullptr;  // the chase hint keeps above it
    void LateUpdate() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartFirstStep();
    void StartSecondStep();
    void StartChaseTutorial();
    void OnChaseEndedHandler();  // the first press of the hit control
    void StartThirdStep();
    void ShowPlayButton();
    void OnPlayBtnClick();

    // Chase ends and starts while the chase lesson waits for its press: the hint hides with the
    // hit window and comes back with the next chase.
    void OnChaseOverWhileWaiting();

    // Whether the money pays for at least one of the garage's upgrades.
    bool CanAffordAnUpgrade() const;

private:
    void ShowPlayButtonFor(UIUpgradePanel*);
    engine::Routine SetUp();
    engine::Routine ReleaseRacer();
    void ShowHint(int entry);
    void SetHintShown(bool shown);
    void KillTweens();

    // Where the garage lesson's hand stands from the Speed card's centre (canvas units, full size).
    static inline const engine::Vector2 kHandOnPrice{20.0f, -15.0f};
    // And where the chase lesson's hand stands from the hit control's centre.
    static inline const engine::Vector2 kHandOnHit{90.0f, 50.0f};
    static constexpr float kHandReach = 250.0f;  // canvas units the palm reaches below the fingertip, tilted
    static constexpr float kHandSweep = 300.0f;  // canvas units the first lesson's hand drags either way
    void SweepHandOverStick();                   // the first lesson's hand, dragging over the stick's rest
    engine::Vector2 sweptFor_{0.0f};             // the canvas size the sweep was laid out for
    engine::Vector2 hintSize_{1000.0f, 90.0f};  // the hint's box as built
    // The hint pulses up to this size; its box is kept narrow enough that larger words, pulsing,
    // still stay on a narrow screen.
    static constexpr float kHintPulse = 1.2f;
    engine::Vector2 HintBox() const;
    bool waitingForFinger_ = false;
    bool waitingForChase_ = false;
    bool waitingForHit_ = false;
    bool waitingForUpgrade_ = false;
    bool playShown_ = false;
    std::vector<engine::Ref<UIUpgradePanel>> watchedPanels_;
    engine::Connection fingerDown_;             // the first lesson waits for the stick
    engine::Connection chaseStarted_;           // the chase lesson, from the second lesson on
    engine::Connection chaseEnded_;             // until the press: the hint goes with each chase's end
    engine::Connection hitPressed_;             // the press that ends the chase lesson
    std::vector<engine::Connection> upgrades_;  // the garage lesson's watched panels
    int playListener_ = -1;
};

}  // namespace game
