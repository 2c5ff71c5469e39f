/*
 * Places a tween at a point in time: Goto finds the cycle and the progress within it, eases that,
 * calls Apply and then handles completion. Advancing, sequences and Kill(true) all go through
 * Goto, so completion is decided in one place.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

namespace engine {

void TweenCore::SetTarget(const Object* target) {
    target_ = Ref<Object>(const_cast<Object*>(target));
    // Tells a tween that never had a target from one whose reference has gone null.
    hasTarget_ = target != nullptr;
}

bool TweenCore::TargetGone() const {
    if (!hasTarget_) return false;
    const Object* t = target_.Get();
    return t == nullptr || t->IsDestroying();
}

double TweenCore::FullDuration() const {
    // An endless tween of zero length counts as finite, since Goto ends it at once.
    if (loops < 0 && duration > 0.0f) return std::numeric_limits<double>::infinity();
    return double(delay) + double(duration) * double(loops < 1 ? 1 : loops);
}

void TweenCore::Goto(double time) {
    if (!active) return;
    if (TargetGone()) {
        active = false;
        OnEnd();
        return;
    }
    elapsed = time < 0.0 ? 0.0 : time;
    if (elapsed < delay && !started) return;
    double t = elapsed - delay;
    if (t < 0.0) t = 0.0;
    if (!started) {
        started = true;
        Startup();
    }
    const int cycles = loops < 1 ? (loops < 0 ? -1 : 1) : loops;
    bool done = false;
    long cycle = 0;
    double local = 0.0;
    if (duration <= 0.0f) {
        // Zero length finishes at once, on the end of its last cycle.
        done = true;
        cycle = cycles < 0 ? 0 : cycles - 1;
        local = 1.0;
    } else if (cycles >= 0 && t >= double(duration) * cycles) {
        done = true;
        cycle = cycles - 1;
        local = 1.0;
    } else {
        // With 2 s cycles in Yoyo, t = 2.5 is cycle 1 at 0.25, and the way back makes that a raw
        // 0.75.
        cycle = long(std::floor(t / duration));
        local = (t - double(cycle) * duration) / duration;
    }
    bool backward = loopType == LoopType::Yoyo && (cycle % 2) == 1;
    float raw = float(backward ? 1.0 - local : local);
    Apply(Easing::Evaluate(ease, raw), raw, backward);
    if (done && !completed) {
        // The flags are set before the callback, which then sees a finished tween and cannot
        // complete it again.
        completed = true;
        active = false;
        OnEnd();
        if (onComplete) {
            auto callback = onComplete;  // the callback may drop the last handle to this tween
            callback();
        }
    }
}

void TweenCore::Kill(bool complete) {
    if (!active) return;
    if (complete && !TargetGone()) {
        if (loops < 0) {
            // An endless tween completes on the end of its current forward cycle.
            loops = 1;
            loopType = LoopType::Restart;
        }
        Goto(FullDuration());
        // Goto has already run OnEnd here; going on would run it twice.
        if (!active) return;
    }
    active = false;
    OnEnd();
}

}  // namespace engine
