#include "game/racers/SpriteLoadingBar.h"

#include <algorithm>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/racers/BarLabel.h"

namespace game {

void SpriteLoadingBar::Awake() {
    if (loadingSprite) spriteSize = loadingSpriteWidth * loadingSprite->localScale().x;
    UpdateLoadingBar(1.0f);
}

void SpriteLoadingBar::UpdateLoadingBar(float valueTo) {
    value = valueTo;
    if (loadingSprite) loadingSprite->SetLocalPosition(engine::Vector3(spriteSize * (value - 1.0f), 0.0f, -0.5f));
    if (loadingSprite && fillClip) ClipFill();
    if (percentageText) percentageText->text = warning_.empty() ? PercentageLabel(value) : warning_;
}

void SpriteLoadingBar::SetWarning(const std::string& text) {
    if (text == warning_) return;
    warning_ = text;
    if (percentageText) percentageText->text = warning_.empty() ? PercentageLabel(value) : warning_;
}

// The fill slid `offset` = spriteSize * (value - 1) to the left; of its width only the stretch from
// its left end shifted by that much up to the bar's right edge is inside: width spriteSize * value,
// centred at offset / 2 in the bar. The clip is placed in the sliding object's (scaled) frame.
void SpriteLoadingBar::ClipFill() {
    const float shown = std::clamp(value, 0.0f, 1.0f);
    const float scaleX = loadingSprite->localScale().x;
    const float offset = spriteSize * (shown - 1.0f);
    engine::Vector3 scale = fillClip->localScale();
    scale.x = shown;
    fillClip->SetLocalScale(scale);
    const engine::Vector3 at = fillClip->localPosition();
    fillClip->SetLocalPosition(engine::Vector3(scaleX != 0.0f ? -0.5f * offset / scaleX : 0.0f, at.y, at.z));
    if (fillRenderer) fillRenderer->color = glm::mix(lowColor, fullColor, shown);
}

std::string SpriteLoadingBar::PercentageLabel(float value) {
    float percent = value * 100.0f;
    int p = int(percent);  // truncates towards zero
    if (percent > 0.0f && percent < 1.0f) p = 1;
    return std::to_string(p) + "%";
}

}  // namespace game
