/*
 * Each LateUpdate compares screen width with height, and the window is moved and scaled only when
 * the result differs from shape_; a square screen counts as portrait.
 */
#include "game/ui/HitWindowLayout.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

void HitWindowLayout::Start() {
    rect_ = GetComponent<engine::RectTransform>();
    // shape_ starts at -1, which matches neither orientation, so this call applies a layout.
    LateUpdate();
}

void HitWindowLayout::LateUpdate() {
    const bool landscape = engine::Screen::width() > engine::Screen::height();
    if (int(landscape) != shape_) Apply(landscape);
}

void HitWindowLayout::Apply(bool landscape) {
    shape_ = int(landscape);
    if (!rect_) return;
    rect_->SetAnchoredPosition(landscape ? landscapePosition : portraitPosition);
    transform().SetLocalScale(engine::Vector3(landscape ? landscapeScale : 1.0f));
}

}  // namespace game
