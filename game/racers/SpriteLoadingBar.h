#pragma once
// The small world-space bar above a chased racer that shows its remaining hit points: the fill
// sprite slides sideways behind a mask, fully left at 0, centred at 1.
#include "engine/scene/Component.h"

namespace game {

class BarLabel;

class SpriteLoadingBar : public engine::Component {
public:
    float value = 0.0f;                          // shown fill, 0..1
    engine::Transform* loadingSprite = nullptr;  // the fill sprite
    BarLabel* percentageText = nullptr;          // optional percentage label
    float spriteSize = 0.0f;                     // fill width in its parent's units, measured at creation

    // Width of the fill sprite in its own units (the sprite's bounds). Scene.
    float loadingSpriteWidth = 1.0f;

    void Awake() override;
    void UpdateLoadingBar(float valueTo);

    // The label for a fill: whole percent truncated towards zero, but a fill strictly between
    // 0 % and 1 % reads "1%", so a nearly empty bar never claims to be empty.
    static std::string PercentageLabel(float value);
};

}  // namespace game
