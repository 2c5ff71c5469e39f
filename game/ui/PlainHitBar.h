#pragma once
// The hit bar for a player who cannot tell its colours apart (the comfort settings' "Plain hit
// bar"): every segment keeps its multiplier written on it and stands taller and lighter the more
// it is worth, so the best segment is the tallest and the lightest even in grey. Read every frame
// the bar shows, so the choice acts at once; off, the bar is the coloured one it was built as.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Color.h"

namespace engine {
class Image;
}

namespace game {

class PlainHitBar : public engine::Component {
public:
    struct Segment {
        engine::Image* image = nullptr;
        int multiplier = 2;
        engine::Color colour{1.0f};  // its colour on the coloured bar
        float height = 84.0f;        // its height on the coloured bar
    };
    std::vector<Segment> segments;
    int bestMultiplier = 12;

    // The grey and the height share (of its full height) a segment worth `multiplier` takes.
    static float GreyFor(int multiplier, int best);
    static float HeightShareFor(int multiplier, int best);

    void LateUpdate() override;

private:
    int shown_ = -1;  // -1 not yet, 0 coloured, 1 plain
};

}  // namespace game
