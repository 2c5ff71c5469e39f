#pragma once
// The small world-space bar above a chased racer that shows its remaining hit points: the fill
// slides sideways, fully left at 0, centred at 1. With no mask to hide the part of the fill that
// has slid out of the bar, the drawn fill is a child of the sliding object (`fillClip`) that is
// cut down to the stretch still inside the bar.
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Renderer;
}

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
    // The drawn fill: a child of loadingSprite, sprite width loadingSpriteWidth, resized and moved
    // so that it covers exactly the part of the sliding fill that lies inside the bar. Optional.
    engine::Transform* fillClip = nullptr;
    // The clip's renderer, tinted from lowColor (empty) to fullColor (full) with the fill. Optional.
    engine::Renderer* fillRenderer = nullptr;
    engine::Vector4 fullColor{0.2f, 0.85f, 0.25f, 1.0f};
    engine::Vector4 lowColor{0.95f, 0.15f, 0.1f, 1.0f};

    void Awake() override;
    void UpdateLoadingBar(float valueTo);
    // A word in place of the percentage ("GETTING AWAY!"), or the percentage again when empty.
    void SetWarning(const std::string& text);
    const std::string& warning() const { return warning_; }

    // The label for a fill: whole percent truncated towards zero, but a fill strictly between
    // 0 % and 1 % reads "1%", so a nearly empty bar never claims to be empty.
    static std::string PercentageLabel(float value);

private:
    std::string warning_;
    void ClipFill();
};

}  // namespace game
