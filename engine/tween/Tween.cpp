/*
 * Passes settings and controls on to the shared core, so a change through one handle shows in its
 * copies; an empty handle ignores them.
 */
#include "engine/tween/Tween.h"

namespace engine {

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = seconds < 0.0f ? 0.0f : seconds;
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // 0 becomes one cycle and -5 becomes -1, so this leaves a count of at least 1 or exactly
        // -1.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    if (core_) core_->unscaled = independentOfTimeScale;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (core_) core_->SetTarget(target);
    return *this;
}
// The runner checks this flag but Goto does not, so a child placed by a sequence keeps moving.
void Tween::Pause() {
    if (core_) core_->playing = false;
}
void Tween::Play() {
    if (core_) core_->playing = true;
}
void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    return includeLoops ? float(core_->FullDuration()) : core_->duration;
}

}  // namespace engine
