#include "game/racers/SpriteLoadingBar.h"

#include <string>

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
    if (percentageText) percentageText->text = PercentageLabel(value);
}

std::string SpriteLoadingBar::PercentageLabel(float value) {
    float percent = value * 100.0f;
    int p = int(percent);  // truncates towards zero
    if (percent > 0.0f && percent < 1.0f) p = 1;
    return std::to_string(p) + "%";
}

}  // namespace game
