/*
 * Drives a result panel's entrance each time it is enabled and undoes it on disabling. One
 * sequence carries the fade and the button's slide, a second one the decorations' pop, and Update
 * does the spinning. Awake has to run first: it records the button's rest place and rejects a
 * missing button or canvasGroup, which the other methods then use unchecked.
 */
#include "game/ui/UI_WinLose_Anim.h"

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UI_WinLose_Anim::Awake() {
    if (!button) throw std::runtime_error("UI_WinLose_Anim : button is not set");
    if (!canvasGroup) throw std::runtime_error("UI_WinLose_Anim : canvasGroup is not set");
    // The button's rest place in the interface's own coordinate, the anchored position.
    xPos_ = button->anchoredPosition().x;
    // Recorded before any slide has moved the button, since OnDisable puts it back here.
    y_pos = button->anchoredPosition().y;
    animationUISequence = engine::Tweens::NewSequence(scene());
    canvasGroup->alpha = 0.0f;
    // Taken by reference, so the stored entries are initialized and not copies.
    for (UIAnimatorComponent& a : uiAnimators) a.Initialize();
}

engine::Tween UI_WinLose_Anim::FadeAnim() {
    return engine::Tweens::Fade(*canvasGroup, 1.0f, 1.0f);
}

engine::Tween UI_WinLose_Anim::ButtonMove() {
    // With the flag off the target is the rest height, where OnDisable leaves the button, so it
    // stays in place.
    float to = showNextLevelButton ? -350.0f : y_pos;
    return engine::Tweens::AnchorPosY(*button, to, buttonDuration).SetEase(buttonEase);
}

void UI_WinLose_Anim::OnEnable() {
    sequence = engine::Tweens::NewSequence(scene());
    sequence.Insert(0.0f, FadeAnim());
    // Inserted at 0 like the fade, so both run together rather than one after the other.
    sequence.Insert(0.0f, ButtonMove());
    AnimationUI();
}

void UI_WinLose_Anim::AnimationUI() {
    // Scales must be zero before the tweens to 1 start, or there would be nothing to grow.
    StartPos();
    animationUISequence = engine::Tweens::NewSequence(scene());
    for (engine::RectTransform* r : scaleObject)
        if (r) animationUISequence.Insert(0.1f, engine::Tweens::Scale(r->transform(), 1.0f, 0.3f));
    // A sequence removes itself when it completes; its handle then reads as dead.
}

void UI_WinLose_Anim::StartPos() {
    animationUISequence.Kill(false);
    for (engine::RectTransform* r : scaleObject)
        if (r) r->transform().SetLocalScale(engine::Vector3(0.0f));
}

void UI_WinLose_Anim::Update() {
    // Scaling by the frame time keeps the speed even: 90 degrees per second over 0.02 s turns 1.8
    // degrees.
    float angle = rotateObjectSpeed * engine::Time::deltaTime();
    for (engine::Transform* t : rotateObject)
        if (t) t->Rotate(engine::Vector3(0.0f, 0.0f, angle));
}

void UI_WinLose_Anim::OnDisable() {
    button->SetAnchoredPosition({xPos_, y_pos});
    sequence.Kill(false);
    canvasGroup->alpha = 0.0f;  // a fade of no length: at once
    StartPos();
}

engine::RoutineHandle UI_WinLose_Anim::Invoke(std::function<void()> action, float time) {
    return StartRoutine(InvokeAfter(std::move(action), time));
}

engine::Routine UI_WinLose_Anim::InvokeAfter(std::function<void()> action, float time) {
    // The action is a by-value parameter, so the coroutine holds its own copy across the wait.
    co_await engine::Wait::Seconds(time);
    if (action) action();
}

}  // namespace game
