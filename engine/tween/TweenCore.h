#pragma once
// The running state of one tween or sequence, shared by the runner and every handle to it.
// Time runs over [0, delay + duration x loops]; Goto places it anywhere on that line and applies
// the value there, which is how both the runner (advancing) and a sequence (placing its
// children) drive it.
#include <functional>
#include <limits>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class TweenCore {
public:
    virtual ~TweenCore() = default;

    float duration = 0.0f;      // seconds of one cycle
    float delay = 0.0f;         // seconds before the first cycle
    Ease ease = Ease::OutQuad;  // the library's default
    int loops = 1;              // cycles; -1 = endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;  // real time, unaffected by Time::timeScale
    std::function<void()> onComplete;

    bool active = true;  // false once completed or killed (or its target is gone)
    bool playing = true;
    bool started = false;    // past its delay: start values captured
    bool completed = false;  // the completion callback has run (or was due)
    bool nested = false;     // owned by a sequence, not advanced by the runner
    double elapsed = 0.0;

    // The object whose life bounds this tween; none when the tween has no target.
    void SetTarget(const Object* target);
    const Object* target() const { return hasTarget_ ? target_.Get() : nullptr; }
    bool TargetGone() const;

    // delay + every loop; infinite for endless loops.
    double FullDuration() const;

    // Places the tween at `time` (clamped at 0) and applies its value; completes it (once) when
    // the time reaches the end. Dies quietly when its target is gone.
    void Goto(double time);
    // Advances by `dt` seconds.
    void Advance(double dt) { Goto(elapsed + dt); }
    // Kill(true): jump to the end value and run the completion callback first.
    void Kill(bool complete);

protected:
    // Records the start values (once, when the delay has passed).
    virtual void Startup() {}
    // Sets the animated value at eased progress `e` of the current cycle (`raw` before easing;
    // `backward` on the return leg of a yoyo loop).
    virtual void Apply(float e, float raw, bool backward) = 0;
    // The tween has been killed or has completed.
    virtual void OnEnd() {}

private:
    Ref<Object> target_;
    bool hasTarget_ = false;
};

}  // namespace engine
