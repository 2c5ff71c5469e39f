#include "game/vehicles/StuckRescue.h"

#include <cmath>

#include "game/core/RunFigures.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/vehicles/LaneReset.h"

namespace game {

using engine::Vector3;

namespace {
float FlatDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

void StuckRescue::OnEnable() {
    // Deactivation stopped a reset under way; a fresh start forgets the old hold.
    resetting_ = false;
    backingOutFor_ = 0.0f;
    windowCount_ = 0;
    stretchStart_ = -1.0;
    Fade(0.0f);
    Anchor();
    stayAt_ = transform().position();
    stayFor_ = 0.0f;
}

void StuckRescue::Anchor() {
    anchor_ = transform().position();
    held_ = 0.0f;
    backedOut_ = false;
}

void StuckRescue::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    const double now = engine::Time::timeAsDouble();
    const bool wants = !resetting_ && trying && trying();
    if (reportsPlayer) Measure(wants, now);
    if (resetting_) return;

    if (backingOutFor_ > 0.0f) {
        backingOutFor_ -= dt;
        if (backingOutFor_ <= 0.0f) {
            // Out of the corner: it counts as a fresh start from here.
            backingOutFor_ = 0.0f;
            anchor_ = transform().position();
        }
        return;
    }
    if (nowhereSeconds > 0.0f) {
        if (!wants || FlatDistance(transform().position(), stayAt_) > nowhereRadius) {
            stayAt_ = transform().position();
            stayFor_ = 0.0f;
        } else if ((stayFor_ += dt) >= nowhereSeconds) {
            resetting_ = true;
            StartRoutine(ResetToLane());
            return;
        }
    }
    if (!wants || FlatDistance(transform().position(), anchor_) > progressMetres) {
        Anchor();
        return;
    }
    held_ += dt;
    const bool heldHereBefore = FlatDistance(transform().position(), lastBackOutAt_) < againRadius &&
                                now - lastBackOutTime_ < double(againSeconds);
    const bool reset = held_ >= resetAfter || (held_ >= backOutAfter && (!backOut || heldHereBefore));
    if (reset) {
        resetting_ = true;  // from now on, not when the routine first runs
        StartRoutine(ResetToLane());
    } else if (held_ >= backOutAfter && !backedOut_) {
        StartBackOut();
    }
}

void StuckRescue::StartBackOut() {
    backedOut_ = true;
    backingOutFor_ = backOutSeconds;
    lastBackOutAt_ = transform().position();
    lastBackOutTime_ = engine::Time::timeAsDouble();
    // Turn the wheel away from what holds the nose: reversing with it turned swings the nose out.
    // Which side that is, the car cannot tell: it alternates, so a second try goes the other way.
    backOutSteer_ = backOutSteer_ > 0.0f ? -1.0f : 1.0f;
    if (reportsPlayer) game::RunFigures::CountPlayerFreed();
}

engine::Routine StuckRescue::ResetToLane() {
    const bool dim = Fade(0.0f);  // still clear: is there a veil?
    for (float t = 0.0f; dim && t < fadeSeconds; t += engine::Time::deltaTime()) {
        Fade(t / fadeSeconds);
        co_await engine::Wait::NextFrame();
    }
    Fade(1.0f);
    const AreaType district = area ? area() : AreaType::Town;
    const Vector3 from = transform().position();
    if (LaneReset::PutOnNearestLane(gameObject(), district)) {
        if (reportsPlayer) game::RunFigures::CountPlayerFreed();
        engine::Debug::Log(engine::Format("StuckRescue : {0} was held at ({1}, {2}) and is back on the road at {3} s",
                                          gameObject().name(), int(std::lround(from.x)), int(std::lround(from.z)),
                                          int(std::lround(engine::Time::timeAsDouble()))));
    }
    lastBackOutAt_ = Vector3(1e9f);
    Anchor();
    stayAt_ = transform().position();
    stayFor_ = 0.0f;
    windowCount_ = 0;
    for (float t = 0.0f; dim && t < fadeSeconds; t += engine::Time::deltaTime()) {
        Fade(1.0f - t / fadeSeconds);
        co_await engine::Wait::NextFrame();
    }
    Fade(0.0f);
    resetting_ = false;
}

// The run report's measure, apart from the rescue's own thresholds: held while, with the stick
// held for the last 5 s, the car is under 1 m from where it was 5 s ago.
void StuckRescue::Measure(bool wants, double now) {
    if (!wants) {
        windowCount_ = 0;
        stretchStart_ = -1.0;
        return;
    }
    const Vector3 here = transform().position();
    const bool full = windowCount_ == kWindowSteps;
    const Vector3 fiveSecondsAgo = full ? window_[size_t(windowNext_)] : here;
    window_[size_t(windowNext_)] = here;
    windowNext_ = (windowNext_ + 1) % kWindowSteps;
    if (!full) ++windowCount_;
    if (full && glm::length(here - fiveSecondsAgo) < 1.0f) {
        if (stretchStart_ < 0.0) stretchStart_ = now - double(kWindowSteps) * double(engine::Time::fixedDeltaTime());
        game::RunFigures::CountPlayerStuck(now - stretchStart_);
    } else {
        stretchStart_ = -1.0;
    }
}

}  // namespace game
