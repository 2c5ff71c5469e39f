#pragma once
// The game's one random source. Seedable (--seed N) so a run can be replayed; the ranges are
// computed here rather than by the standard distributions, whose results differ between
// C++ libraries, so a seed gives the same game on desktop and in the browser.
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();

private:
    static uint32_t Next();
    // Process-wide: one seeded stream for the whole run, so a seed plays the same game.
    static inline uint64_t state_ = 0x853c49e6748fea9bULL;
    static inline uint64_t inc_ = 0xda3e39cb94b95bdbULL;
};

}  // namespace engine
