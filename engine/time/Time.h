#pragma once
// The game's clocks. The frame loop writes them; everything else reads them.
// Game time is scaled by timeScale; the unscaled clock and realtimeSinceStartup are not.
namespace engine {

class Time {
public:
    // Seconds of game time this frame (clamped to maximumDeltaTime before scaling);
    // inside a fixed step it reads as fixedDeltaTime, the step's length.
    static float deltaTime() { return inFixedTimeStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Game time since the start; inside a fixed step, the time of that step.
    static float time() { return inFixedTimeStep_ ? float(fixedTime_) : float(time_); }
    static float fixedTime() { return float(fixedTime_); }
    static float unscaledTime() { return float(unscaledTime_); }
    // Wall-clock seconds since start in a window; in headless runs the sum of the fixed frames.
    static float realtimeSinceStartup() { return float(realtime_); }
    static double timeAsDouble() { return time_; }
    static double realtimeAsDouble() { return realtime_; }
    static long frameCount() { return frameCount_; }
    static long fixedStepCount() { return fixedStepCount_; }
    static bool inFixedTimeStep() { return inFixedTimeStep_; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    // A paused game (its window lost the focus) stands still whatever its time scale; the scale
    // the game set is kept for when it goes on.
    static bool paused() { return paused_; }
    static void SetPaused(bool paused) { paused_ = paused; }

    // --- written by the frame loop ---
    static void Reset();
    // Starts a frame of `unscaledSeconds` real seconds; returns the scaled delta added to the accumulator.
    static float BeginFrame(double unscaledSeconds);
    // True while the accumulator holds another fixed step; consumes it and enters the step.
    static bool BeginFixedStep();
    static void EndFixedStep();
    // Fraction of a fixed step left in the accumulator (for interpolating bodies when drawing).
    static float fixedStepFraction() { return float(accumulator_ / fixedDeltaTime_); }

private:
    // Process-wide: there is one clock for the whole run, and it goes on across scene reloads.
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1.0f;
    static inline float maximumDeltaTime_ = 0.1f;
    static inline double time_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline double accumulator_ = 0.0;
    static inline long frameCount_ = 0;
    static inline long fixedStepCount_ = 0;
    static inline bool inFixedTimeStep_ = false;
    static inline bool paused_ = false;
};

}  // namespace engine
