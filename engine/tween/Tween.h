#pragma once
// A handle to a running tween (or sequence). Copies share the tween. A handle to a tween that
// has completed or been killed, or whose target was destroyed, reads as dead; killing it again
// does nothing. An empty handle reads as dead too.
//
//   Tweens::Scale(transform, 1.2f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
#include <functional>
#include <memory>

#include "engine/tween/TweenCore.h"

namespace engine {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    bool IsActive() const { return core_ && core_->active; }
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const { return IsActive() && core_->playing; }
    bool IsComplete() const { return core_ && core_->completed; }

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // loops: number of cycles, -1 for endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real time, unaffected by Time::timeScale.
    Tween& SetUpdate(bool independentOfTimeScale);
    // Runs once, when the tween completes (also through Kill(true)); never after a plain kill.
    Tween& OnComplete(std::function<void()> callback);
    // Ties the tween's life to an object: it dies quietly with it.
    Tween& SetTarget(const Object* target);

    void Pause();
    void Play();
    // Kill(true) jumps to the end and runs the completion callback first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // One cycle, or delay + every loop (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    float Elapsed() const { return core_ ? float(core_->elapsed) : 0.0f; }

    TweenCore* core() const { return core_.get(); }
    const std::shared_ptr<TweenCore>& shared() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
