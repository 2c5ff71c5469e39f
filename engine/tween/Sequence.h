#pragma once
// A tween made of tweens placed on one time line: Append puts a tween after everything so far,
// Insert at a given time, Join beside the last appended one. The sequence's own ease, loops
// and update mode apply to the whole line; its children keep their own eases and delays.
// Its default ease is Linear, so children run as they would alone.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core);

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    SequenceCore* seq() const;
};

class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    struct Child {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;
    };
    struct Callback {
        double at = 0.0;
        std::function<void()> fn;
    };

    void Add(double start, const std::shared_ptr<TweenCore>& tween);
    void AddCallback(double at, std::function<void()> fn);
    void ShiftAll(double by);
    void RecomputeDuration();

    std::vector<Child> children;
    std::vector<Callback> callbacks;
    double lastAppendStart = 0.0;

protected:
    void Apply(float e, float raw, bool backward) override;
    void OnEnd() override;

private:
    double lastTime_ = -1.0;  // sequence time last placed; callbacks fire when passed
};

}  // namespace engine
