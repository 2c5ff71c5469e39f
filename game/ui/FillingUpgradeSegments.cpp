/*
 * Awake keeps the first child's colour as the unlit one, and UpdateFilling repaints every segment,
 * so a lower count also unlights.
 */
#include "game/ui/FillingUpgradeSegments.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace game {

void FillingUpgradeSegments::Awake() {
    if (transform().childCount() == 0) return;
    if (auto* first = transform().GetChild(0)->gameObject().GetComponent<engine::Image>()) initialColor = first->color;
}

void FillingUpgradeSegments::UpdateFilling(int count) {
    for (int i = 0; i < transform().childCount(); ++i) {
        auto* image = transform().GetChild(i)->gameObject().GetComponent<engine::Image>();
        // A count of 3 lights children 0 to 2; zero lights none.
        if (image) image->color = i < count ? filledColor : initialColor;
    }
}

}  // namespace game
