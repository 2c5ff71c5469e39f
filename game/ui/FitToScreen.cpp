/*
 * Refits when the canvas size differs from the one last fitted. Each fit starts from the position
 * stored in Start, not from the scaled one, so repeated resizes do not add up.
 */
#include "game/ui/FitToScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FitToScreen::Start() {
    if (auto* rect = GetComponent<engine::RectTransform>()) position_ = rect->anchoredPosition();
    started_ = true;
    LateUpdate();
}

void FitToScreen::LateUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!started_ || !canvas) return;
    const engine::Vector2 size = canvas->size();
    if (size == canvas_) return;
    canvas_ = size;
    // How far the panel reaches from the canvas centre at full size, each way.
    const engine::Vector2 own = rect->sizeDelta;
    const float reachX = std::abs(position_.x) + own.x * 0.5f;
    const float reachY = std::abs(position_.y) + own.y * 0.5f;
    float scale = 1.0f;
    // A panel 600 wide at x = 0 reaches 300; on a canvas 500 wide (250 - 16) / 300 gives a scale
    // of 0.78.
    if (reachX > 0.0f) scale = std::min(scale, (size.x * 0.5f - margin) / reachX);
    if (reachY > 0.0f) scale = std::min(scale, (size.y * 0.5f - margin) / reachY);
    // A canvas narrower than its two margins would give a negative scale, hence the floor.
    scale = std::max(scale, 0.1f);
    rect->SetAnchoredPosition(position_ * scale);
    transform().SetLocalScale(engine::Vector3(scale, scale, 1.0f));
}

}  // namespace game
