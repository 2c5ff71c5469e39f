#pragma once
// The hit bar's rule: its segments from left to right, each with its width and the hit points a
// press over it takes. Widths are in bar units: the bar is as long as its segments' widths put
// together, and a position along it runs from 0 at the left end to TotalWidth() at the right.
// The view draws the segments at their widths, the hit control judges the needle's position
// through StrengthAt, and the bots aim at BestCentre. Read from assets/rules.json ("hitBar").
#include <vector>

namespace game {

struct HitSegment {
    float width = 1.0f;  // bar units
    int multiplier = 2;  // hit points a press over it takes

    template <class V>
    void VisitFields(V& v) {
        v("width", width);
        v("multiplier", multiplier);
        v.Check("width", width > 0.0f, "expected more than 0");
        v.Check("multiplier", multiplier >= 1, "expected 1 or more");
    }
};

struct HitBarRule {
    std::vector<HitSegment> segments;  // left to right

    template <class V>
    void VisitFields(V& v) {
        v("segments", segments);
        v.Check("segments", !segments.empty(), "expected at least one segment");
    }

    int Count() const { return int(segments.size()); }
    // Bar units from end to end.
    float TotalWidth() const;
    // Where a segment begins and where its middle is, in bar units from the left end.
    float StartOf(int segment) const;
    float CentreOf(int segment) const;
    // The segment under a position: before the left end the first, at or past the right end the
    // last; -1 on a bar of no segments.
    int SegmentAt(float position) const;
    // A segment's width, and what a press in it takes (0 for a segment the bar does not have).
    float WidthOf(int segment) const;
    int MultiplierOf(int segment) const;
    // What a press with the needle at `position` takes.
    int StrengthAt(float position) const { return MultiplierOf(SegmentAt(position)); }
    // The segment that takes the most (the leftmost of equals; -1 on a bar of no segments), its
    // multiplier, and its middle in bar units.
    int BestSegment() const;
    int BestMultiplier() const { return MultiplierOf(BestSegment()); }
    float BestCentre() const { return CentreOf(BestSegment()); }
};

}  // namespace game
