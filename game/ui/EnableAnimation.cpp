/*
 * Start stores the element's own scale in _endScale before zeroing it, OnEnable launches Grow to
 * bring that scale back, and OnDisable returns it to zero for the next showing.
 */
#include "game/ui/EnableAnimation.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void EnableAnimation::Start() {
    _endScale = transform().localScale();
    transform().SetLocalScale(engine::Vector3(0.0f));
}

void EnableAnimation::OnEnable() {
    StartRoutine(Grow());
}

void EnableAnimation::OnDisable() {
    transform().SetLocalScale(engine::Vector3(0.0f));
}

engine::Routine EnableAnimation::Grow() {
    co_await engine::Wait::Seconds(0.1f);
    transform().SetLocalScale(engine::Vector3(0.0f));
    co_await engine::Wait::Seconds(enableDelay);
    if (enableTime <= 0.0f) {
        // No growth time: straight to the normal size.
        transform().SetLocalScale(_endScale);
        co_return;
    }
    float t = 0.0f;
    while (true) {
        // t goes from 0 to 1: with enableTime 0.2, a 0.05 s frame adds 0.25. Clamp01 keeps a curve
        // that overshoots from growing past _endScale.
        transform().SetLocalScale(_endScale * engine::Mathf::Clamp01(animationCurve.Evaluate(t)));
        t += engine::Time::deltaTime() / enableTime;
        if (t >= 1.0f) {
            transform().SetLocalScale(_endScale);
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace game
