#include "engine/time/FramePacer.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "engine/log/Debug.h"

namespace engine {

FramePacer::FramePacer(int framesPerSecond) {
    SetCap(framesPerSecond);
}

FramePacer::~FramePacer() {
    if (frames_ == 0) return;
    char line[160];
    std::snprintf(line, sizeof line, "FramePacer : %ld frames, %.3f ms of main-thread CPU a frame", frames_,
                  cpuTotal_ * 1000.0 / double(frames_));
    Debug::Log(line);
}

void FramePacer::SetCap(int framesPerSecond) {
    const int cap = std::max(0, framesPerSecond);
    if (cap == cap_) return;
    cap_ = cap;
    scheduled_ = false;  // the slots start over from the next frame
}

double FramePacer::ThreadCpuSeconds() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0.0;
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void FramePacer::EndFrame() {
    const Clock::time_point now = Clock::now();
    const double cpu = ThreadCpuSeconds();
    if (started_) {
        lastCpu_ = cpu - lastThreadCpu_;
        lastWork_ = std::chrono::duration<double>(now - lastEnd_).count();
        ++frames_;
        cpuTotal_ += lastCpu_;
    }
    if (cap_ > 0) {
        const auto slot = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap_));
        // Slots follow each other, so the rate holds on average; a frame that ran over by more
        // than a slot starts the schedule again from now rather than rushing to catch up.
        next_ = scheduled_ ? next_ + slot : now + slot;
        scheduled_ = true;
        if (next_ < now - slot) next_ = now;
        if (next_ > now) std::this_thread::sleep_until(next_);
    }
    started_ = true;
    lastEnd_ = Clock::now();
    lastThreadCpu_ = ThreadCpuSeconds();
}

}  // namespace engine
