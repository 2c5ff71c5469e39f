#pragma once
// The row of segments on an upgrade panel: the first `count` light up in the filled colour, the
// rest keep the colour the first segment had when the row was made. Its child objects are the
// segments, each with an image.
#include "engine/scene/Component.h"
#include "engine/ui/Color.h"
#include "game/ui/UiColors.h"

namespace game {

class FillingUpgradeSegments : public engine::Component {
public:
    engine::Color filledColor = UiColors::kGreen;
    engine::Color initialColor = engine::Colors::white;  // taken from the first segment

    void Awake() override;
    void UpdateFilling(int count);
};

}  // namespace game
