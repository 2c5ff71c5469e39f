#pragma once
// Paces the window's frames: after each frame's work the loop calls EndFrame once, which sleeps
// until the frame's slot at the cap is over (60 fps unless --fps says otherwise; 0: uncapped,
// for measuring), so a phone's battery is spared when the display's vsync does not hold the
// game back (software GL, a compositor that does not block). It also keeps what the frame cost
// the main thread, for the frame-time overlay.
#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int framesPerSecond);
    // At the end of a window run it logs what the frames cost on average (the benchmark runner
    // reads that line).
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    int cap() const { return cap_; }
    // The cap from the next frame on (negative counts as 0, uncapped); the same cap again keeps
    // the slots as they run.
    void SetCap(int framesPerSecond);

    // The frame's work is done: note its cost, then wait for the next slot.
    void EndFrame();

    // What the last frame the window ran cost: main-thread CPU (the loop, the game, the driver's
    // submission on this thread) and the wall time of its work (the wait left out).
    static double lastFrameCpuSeconds() { return lastCpu_; }
    static double lastFrameWorkSeconds() { return lastWork_; }
    // A frame the loop did not pace (the browser calls the frames itself, and a page has no CPU
    // clock): its work's wall time stands for both figures.
    static void NoteUnpacedFrame(double workSeconds) { lastCpu_ = lastWork_ = workSeconds; }

private:
    static double ThreadCpuSeconds();
    int cap_ = 0;
    Clock::time_point next_;
    Clock::time_point lastEnd_;
    double lastThreadCpu_ = 0.0;
    bool started_ = false;    // a frame has ended before: the next one can be measured
    bool scheduled_ = false;  // next_ is the end of the last slot at this cap
    long frames_ = 0;         // measured ones: all but the first
    double cpuTotal_ = 0.0;
    // Process-wide: the last frame's cost, for the overlay and the browser probe.
    static inline double lastCpu_ = 0.0;
    static inline double lastWork_ = 0.0;
};

}  // namespace engine
