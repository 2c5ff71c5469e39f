/*
 * Keeps a countdown that Tick drains and OnHit refills; both do nothing until Start has set a
 * positive time.
 */
#include "game/racers/Breakaway.h"

#include <algorithm>
#include <cmath>

namespace game {

void Breakaway::Start(float seconds, int weakHit) {
    running_ = true;
    // Capped at 11 so that OnHit's divisor is at least 1.
    weakHit_ = std::clamp(weakHit, 0, kBestMultiplier - 1);
    full_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    left_ = full_;
}

void Breakaway::Stop() {
    running_ = false;
    left_ = full_;
}

void Breakaway::Tick(float dt) {
    if (!Running() || !(dt > 0.0f)) return;
    left_ = std::max(0.0f, left_ - dt);
}

void Breakaway::OnHit(int multiplier) {
    if (!Running() || multiplier <= weakHit_) return;
    // With `weakHit` 4, a x8 hit restores 4 / 8, half the full time.
    const float share = float(std::min(multiplier, kBestMultiplier) - weakHit_) / float(kBestMultiplier - weakHit_);
    left_ = std::min(full_, left_ + share * full_);
}

}  // namespace game
