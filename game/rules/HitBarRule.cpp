/*
 * Converts between segments and positions by adding up widths from the left on every call, so a
 * change to the segments takes effect at once.
 */
#include "game/rules/HitBarRule.h"

#include <cstddef>

namespace game {

float HitBarRule::TotalWidth() const {
    float total = 0.0f;
    for (const HitSegment& s : segments) total += s.width;
    return total;
}

float HitBarRule::StartOf(int segment) const {
    float start = 0.0f;
    for (int i = 0; i < segment && i < Count(); ++i) start += segments[std::size_t(i)].width;
    return start;
}

// For segment -1 both terms are 0, so BestCentre gives 0 on an empty bar.
float HitBarRule::CentreOf(int segment) const {
    return StartOf(segment) + WidthOf(segment) * 0.5f;
}

// A boundary belongs to the segment on its right: with widths 1, 2, 1, position 1 gives segment 1
// and position 4 falls through to the last.
int HitBarRule::SegmentAt(float position) const {
    float end = 0.0f;
    for (int i = 0; i < Count(); ++i) {
        end += segments[std::size_t(i)].width;
        if (position < end) return i;
    }
    return Count() - 1;
}

float HitBarRule::WidthOf(int segment) const {
    return segment >= 0 && segment < Count() ? segments[std::size_t(segment)].width : 0.0f;
}

int HitBarRule::MultiplierOf(int segment) const {
    return segment >= 0 && segment < Count() ? segments[std::size_t(segment)].multiplier : 0;
}

int HitBarRule::BestSegment() const {
    int best = Count() > 0 ? 0 : -1;
    for (int i = 1; i < Count(); ++i)
        if (segments[std::size_t(i)].multiplier > segments[std::size_t(best)].multiplier) best = i;
    return best;
}

}  // namespace game
