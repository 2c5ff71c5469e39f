/*
 * Fits the card row into the free height, recomputing only when the canvas size changes. Start
 * records the row's and title's original places, and each layout works from those records, so
 * repeated resizing does not add up.
 */
#include "game/ui/GarageLayout.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void GarageLayout::Start() {
    if (row) position_ = row->anchoredPosition();
    if (title) titleY_ = title->anchoredPosition().y;
    started_ = true;
    LateUpdate();
}

void GarageLayout::LateUpdate() {
    engine::Canvas* canvas = row ? row->canvas() : nullptr;
    if (!started_ || !canvas || !title || !play) return;
    const engine::Vector2 size = canvas->size();
    if (size == canvas_) return;
    canvas_ = size;
    // The title moves first because the ceiling below is read from its new position.
    title->SetAnchoredPositionY(size.x > size.y ? wideTitleY : titleY_);
    // Heights from the bottom edge: the top of Play and the bottom of the title.
    const float floor = play->anchoredPosition().y + play->sizeDelta.y * (1.0f - play->pivot.y) + margin;
    const float ceiling = size.y + title->anchoredPosition().y - title->sizeDelta.y * title->pivot.y - margin;
    const engine::Vector2 own = row->sizeDelta;
    const float low = position_.y - own.y * row->pivot.y, high = low + own.y;
    if (low >= floor && high <= ceiling && own.x <= size.x - 2.0f * margin) {
        row->SetAnchoredPosition(position_);
        row->transform().SetLocalScale(engine::Vector3(1.0f));
        return;
    }
    float scale = std::min({1.0f, (ceiling - floor) / own.y, (size.x - 2.0f * margin) / own.x});
    // Keeps the scale positive when the ceiling falls below the floor.
    scale = std::max(scale, 0.1f);
    const float middle = (floor + ceiling) * 0.5f;
    // Offsets by the pivot so the scaled row centres on middle: pivot 0, height 600, scale 0.5 and
    // middle 500 give y 350, a span of 350 to 650.
    row->SetAnchoredPosition(engine::Vector2(position_.x, middle + (row->pivot.y - 0.5f) * own.y * scale));
    row->transform().SetLocalScale(engine::Vector3(scale, scale, 1.0f));
}

}  // namespace game
