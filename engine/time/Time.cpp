/*
 * Advances the game's clocks once a frame and hands out fixed steps from the time that has built
 * up. BeginFrame adds the frame's scaled time to an accumulator; BeginFixedStep is then called
 * until it returns false, with EndFixedStep after each step.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1.0f;
    paused_ = false;
    time_ = fixedTime_ = unscaledTime_ = realtime_ = accumulator_ = 0.0;
    frameCount_ = fixedStepCount_ = 0;
    inFixedTimeStep_ = false;
}

float Time::BeginFrame(double unscaledSeconds) {
    if (unscaledSeconds < 0.0) unscaledSeconds = 0.0;
    ++frameCount_;
    unscaledDeltaTime_ = float(unscaledSeconds);
    realtime_ += unscaledSeconds;
    unscaledTime_ += unscaledSeconds;
    // The limit holds back only scaled time, while the real and unscaled clocks take the full
    // frame.
    double clamped = std::min(unscaledSeconds, double(maximumDeltaTime_));
    double scaled = paused_ ? 0.0 : clamped * timeScale_;
    deltaTime_ = float(scaled);
    time_ += scaled;
    accumulator_ += scaled;
    return deltaTime_;
}

bool Time::BeginFixedStep() {
    // A tiny tolerance so that 50 frames of 0.02 s give exactly 50 steps despite rounding.
    if (accumulator_ + 1e-9 < fixedDeltaTime_) return false;
    // The remainder carries over: 0.05 s at 0.02 s a step gives two steps and leaves about 0.01 s
    // for later frames.
    accumulator_ -= fixedDeltaTime_;
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    fixedTime_ += fixedDeltaTime_;
    ++fixedStepCount_;
    inFixedTimeStep_ = true;
    return true;
}

void Time::EndFixedStep() {
    inFixedTimeStep_ = false;
}

}  // namespace engine
