/*
 * Derives all its values from Next, whose static state is shared by every caller. Replaying a seed
 * therefore needs the same calls in the same order, since one extra draw shifts all later results.
 */
#include "engine/random/Random.h"

#include <cmath>

namespace engine {

// PCG32 (O'Neill): small, fast, identical everywhere.
uint32_t Random::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // The mask keeps the left shift at 0 when `rot` is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

void Random::InitState(uint32_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period.
    inc_ = (uint64_t(seed) << 1u) | 1u;
    Next();
    state_ += 0x853c49e6748fea9bULL + seed;
    Next();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // For a span of 6 the limit is 4294967292, so the top four values are drawn again.
    uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return int(int64_t(minInclusive) + int64_t(r % span));
}

float Random::value() {
    return float(Next()) / 4294967295.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        float m = glm::length(v);
        // Very short vectors are redrawn, as dividing by their length would be imprecise.
        if (m > 1e-3f) return v / m;
    }
}

}  // namespace engine
