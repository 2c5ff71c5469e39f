/*
 * Restyles the hit bar when the plain setting flips, taking each segment's grey and height from
 * its multiplier's share of the best one.
 */
#include "game/ui/PlainHitBar.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ComfortSettings.h"

namespace game {

float PlainHitBar::GreyFor(int multiplier, int best) {
    const float k = best > 0 ? std::clamp(float(multiplier) / float(best), 0.0f, 1.0f) : 1.0f;
    // Squaring widens the gap near the top: 6 of 12 gives 0.18 + 0.82 * 0.25 = 0.385.
    return 0.18f + 0.82f * k * k;  // the weak ends dark, the best white
}

float PlainHitBar::HeightShareFor(int multiplier, int best) {
    const float k = best > 0 ? std::clamp(float(multiplier) / float(best), 0.0f, 1.0f) : 1.0f;
    return 0.4f + 0.6f * k;
}

void PlainHitBar::LateUpdate() {
    const int plain = ComfortSettings::plainHitBar() ? 1 : 0;
    // shown_ starts at -1, so the first frame gets past this check under either setting.
    if (plain == shown_) return;
    shown_ = plain;
    for (const Segment& s : segments) {
        if (!s.image) continue;
        engine::RectTransform& r = s.image->rectTransform();
        const float g = GreyFor(s.multiplier, bestMultiplier);
        s.image->color = plain ? engine::Color(g, g, g, 1.0f) : s.colour;
        const float h = plain ? s.height * HeightShareFor(s.multiplier, bestMultiplier) : s.height;
        r.SetSizeWithCurrentAnchors(false, h);
    }
}

}  // namespace game
