#pragma once
// The in-game head-up display and the heart of the chase: while a chase is on, a pointer sweeps
// a segmented hit bar, and the player's press turns the segment under it into the strength of
// the next hit (HitMultiplier, which the racer reads when the dash lands). It also shows the
// focus ring while the car locks on, the money and the level, the coin that flies in from a
// wrecked racer, the level's progress, the full-screen splash of the transitions, and the
// level-passed screen with its confetti.
#include <array>
#include <vector>

#include "engine/event/Connection.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/ChaseState.h"
#include "game/core/GameScreen.h"
#include "game/rules/HitBarRule.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Joystick;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class EscapeCard;
class RacerAI;
class UIProgressBar;
class UIResourceBar;
class UIUpgradeScreen;

class GameUI : public engine::Component, public GameScreen {
public:
    static constexpr float fadeDuration = 0.5f;  // s: the splash background's fade in
    static constexpr float fadeDelay = 0.4f;     // s: before it starts
    // s the last wreck of a level stays in view (the camera holds on it) before the level-passed card.
    float levelPassedDelay = 1.5f;

    // The scene's GameUI, or none.
    static GameUI* Instance();

    UIUpgradeScreen* UpgradeScreen = nullptr;
    UIResourceBar* MoneyBarGarage = nullptr;  // the money display, where the coin flies to
    engine::RectTransform* moneyInComeIcon = nullptr;
    engine::Text* LevelText = nullptr;
    UIProgressBar* progressBar = nullptr;
    engine::Image* focusProgress = nullptr;        // the focus ring's fill
    engine::Image* focusProgressBG = nullptr;      // shown only while focusing
    engine::GameObject* chaseHitWindow = nullptr;  // the hit bar, its pointer and the hit control
    engine::Image* hitBar = nullptr;               // its width is the sweep's length
    engine::RectTransform* hitPointer = nullptr;   // anchored x from 0 (left end) to the bar's width
    HitBarRule hitRule;  // the bar's segments and what a press over each takes (set by the scene)
    engine::Joystick* joystick = nullptr;
    engine::GameObject* inGameScreen = nullptr;
    engine::Image* splashScreenBG = nullptr;
    engine::Image* splashScreenTitle = nullptr;
    engine::GameObject* splashScreenGO = nullptr;
    std::vector<engine::GameObject*> GoToTurnOffOnSplash;  // the garage's objects
    std::vector<engine::GameObject*> GoToTurnOnOnSplash;   // the in-game objects
    engine::Button* quitBtn = nullptr;                     // leaves the garage for the road
    engine::GameObject* levelPassedScreen = nullptr;
    engine::GameObject* confettiParent = nullptr;
    float segmentLenth = 0.0f;  // canvas units: the length of one bar unit (a segment of width 1)
    bool isChasing = false;
    // Hit points the latest judged hit takes (never below 2 once a hit was judged; 0 before); the
    // scene's chase state holds it.
    static int& HitMultiplier() { return ChaseState::Current().hitMultiplier; }
    bool isCurrentlyHitting = false;   // the pointer is frozen after a press
    EscapeCard* escapeCard = nullptr;  // says so when a chased racer gets away
    std::vector<engine::Image*> levelDots;  // the level-passed card's three dots, left to right
    int bestHit = 0;                        // the best multiplier pressed in this level (0: none yet)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateMoneyBars(bool withAnim) override;
    void UpdateFocusProgressBar(float value) override;
    // The hit control's press: judges the segment under the pointer.
    void UpdateHitInfo();
    void ShowSplashScreen(bool afterGarage) override;
    void HideSplashScreen(bool afterGarage);

    void OnChaseStarted();
    void OnChaseEnded();
    void AnimateMoneyIncome(RacerAI* racer);
    void OnLevelCompleted();

    // The segments of the hit bar, and the multiplier a press in segment i gives (the rule's).
    int segmentsCount() const { return hitRule.Count(); }
    int MultiplierForSegment(int segment) const { return hitRule.MultiplierOf(segment); }
    // The level-passed dots the level's best press lights: x12 three, x8 and more two, else one.
    static int DotsFor(int bestMultiplier);

private:
    engine::Routine PointerSweep();
    engine::Routine ShowLevelPassed();
    void PlacePointer(float t, float d);
    float BarWidth() const;
    float UnitLength() const;  // segmentLenth for the bar's width now

    // The chase's end and start, wrecks, the level's end.
    std::array<engine::Connection, 4> subscriptions_;
    engine::Ref<RacerAI> chased_;  // the racer of the running chase, to tell a wreck from an escape
};

}  // namespace game
