/*
 * Lays child tweens and callbacks out on one time line and plays them by placing each child at its
 * local time. The builder calls derive start times from the line's current length, and Add marks a
 * child as nested so that the runner leaves it to the sequence. In play, Goto passes eased
 * progress to Apply, which turns it back into seconds and drives the children. Start times are
 * stored on adding, so a child's delay and loops belong before that.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A child's span on the sequence's line; an endless child counts one cycle.
double ChildSpan(const TweenCore& t) {
    // The delay counts once, not per loop: a 0.5 s delay and 3 loops of 1 s span 3.5 s.
    int loops = t.loops < 1 ? 1 : t.loops;
    return double(t.delay) + double(t.duration) * loops;
}
}  // namespace

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

SequenceCore* Sequence::seq() const {
    return static_cast<SequenceCore*>(core_.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (!seq() || !tween.shared()) return *this;
    // Read before Add lengthens the line: tweens of 1 s and 2 s start at 0 and 1, and a Join after
    // them starts at 1.
    double at = seq()->duration;
    seq()->lastAppendStart = at;
    seq()->Add(at, tween.shared());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (!seq() || !tween.shared()) return *this;
    seq()->Add(seq()->lastAppendStart, tween.shared());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (!seq() || !tween.shared()) return *this;
    seq()->Add(atSeconds < 0.0f ? 0.0 : atSeconds, tween.shared());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (!seq() || !tween.shared()) return *this;
    seq()->ShiftAll(ChildSpan(*tween.shared()));
    seq()->Add(0.0, tween.shared());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!seq()) return *this;
    seq()->duration += seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (seq()) seq()->AddCallback(seq()->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (seq()) seq()->AddCallback(atSeconds < 0.0f ? 0.0 : atSeconds, std::move(callback));
    return *this;
}

void SequenceCore::Add(double start, const std::shared_ptr<TweenCore>& tween) {
    tween->nested = true;
    children.push_back({start, tween});
    RecomputeDuration();
}

void SequenceCore::AddCallback(double at, std::function<void()> fn) {
    callbacks.push_back({at, std::move(fn)});
    RecomputeDuration();
}

void SequenceCore::ShiftAll(double by) {
    for (auto& c : children) c.start += by;
    for (auto& c : callbacks) c.at += by;
    lastAppendStart += by;
    RecomputeDuration();
}

void SequenceCore::RecomputeDuration() {
    // Beginning at the present length keeps an interval at the end, which no child or callback
    // marks.
    double end = duration;
    for (auto& c : children) end = std::max(end, c.start + ChildSpan(*c.tween));
    for (auto& c : callbacks) end = std::max(end, c.at);
    duration = float(end);
}

void SequenceCore::Apply(float e, float, bool backward) {
    const double time = double(e) * duration;
    // Going forward, earlier children first so a later one starts from where an earlier one
    // ended; going back, the reverse.
    auto place = [&](Child& c) {
        TweenCore& t = *c.tween;
        double local = time - c.start;
        // A child not yet reached stays untouched; one already started is held at its first value
        // when time runs back before it.
        if (local < 0.0 && !t.started) return;
        double span = ChildSpan(t);
        local = std::clamp(local, 0.0, span);
        if (t.completed && local < span) {
            // A looping sequence came back into a finished child's span: it plays again.
            t.completed = false;
            t.active = true;
        }
        if (!t.active) return;
        t.Goto(local);
        if (local >= span && t.loops < 0) t.active = false;  // an endless child ends with its span
    };
    if (!backward && time >= lastTime_) {
        for (auto& c : children) place(c);
    } else {
        for (auto it = children.rbegin(); it != children.rend(); ++it) place(*it);
    }
    std::vector<std::function<void()>> due;
    // The span is open at the last time and closed at this one, so a callback on a frame's exact
    // time is not fired again by the next; the initial -1 lets one at 0 fire.
    if (!backward && time > lastTime_)
        for (auto& c : callbacks)
            if (c.at > lastTime_ && c.at <= time) due.push_back(c.fn);
    // The copies run last, with lastTime_ already moved, because a callback may add to this
    // sequence and reallocate its lists.
    lastTime_ = time;
    for (auto& fn : due)
        if (fn) fn();
}

void SequenceCore::OnEnd() {
    for (auto& c : children) {
        // Set directly and not through Kill, so unfinished children run no completion callback.
        c.tween->active = false;
        c.tween->nested = true;
    }
}

}  // namespace engine
