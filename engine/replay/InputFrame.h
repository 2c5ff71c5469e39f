#pragma once
// What one frame of a run took in, as a replay keeps it: the frame's length, the window's size,
// whether the game stood paused (its window away), and every change made to the input, in order.
// The length is kept in ticks of 1/2400 s: whole ticks for 60, 75, 100, 120 and 240 Hz, so a
// headless run's 1/60 s frame is kept exactly, and a window's to 0.4 ms (nothing in play tells
// the difference, and a busy machine's uneven frames still step by one byte's worth of ticks).
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct InputFrame {
    static constexpr double kTicksPerSecond = 2400.0;

    uint32_t ticks = 40;  // 1/60 s
    int width = 0;
    int height = 0;
    bool paused = false;
    std::vector<InputCall> calls;

    double seconds() const { return double(ticks) / kTicksPerSecond; }
    static uint32_t TicksOf(double seconds) {
        if (!(seconds > 0.0)) return 0;
        const double t = std::nearbyint(seconds * kTicksPerSecond);
        return t > 4.0e9 ? 4000000000u : uint32_t(t);
    }
};

}  // namespace engine
