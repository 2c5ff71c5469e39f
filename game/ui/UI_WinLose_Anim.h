#pragma once
// Plays a result panel in each time it is shown: the panel fades in, its button slides to its
// place, decorations pop up from nothing and others spin; hidden, it goes back to the starting
// pose so the next showing plays the same.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIAnimatorComponent.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class UI_WinLose_Anim : public engine::Component {
public:
    engine::CanvasGroup* canvasGroup = nullptr;
    std::vector<UIAnimatorComponent> uiAnimators;
    std::vector<engine::Transform*> rotateObject;
    float rotateObjectSpeed = 0.0f;  // degrees per second of game time
    std::vector<engine::RectTransform*> scaleObject;
    engine::RectTransform* button = nullptr;
    float buttonDuration = 0.5f;
    engine::Ease buttonEase = engine::Ease::OutBack;
    engine::Sequence animationUISequence;
    bool showNextLevelButton = true;
    engine::Sequence sequence;
    float y_pos = 0.0f;  // the button's anchored height at rest

    engine::Tween FadeAnim();
    engine::Tween ButtonMove();
    void AnimationUI();
    void StartPos();
    engine::RoutineHandle Invoke(std::function<void()> action, float time);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine InvokeAfter(std::function<void()> action, float time);
    float xPos_ = 0.0f;  // the button's anchored x at rest
};

}  // namespace game
