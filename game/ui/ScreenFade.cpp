/*
 * Turns one clamped fade value into the veil's alpha and visibility.
 */
#include "game/ui/ScreenFade.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void ScreenFade::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    if (!veil) return;
    // At full dark the veil stops at 0.92, while alpha() reports 1.
    veil->SetAlpha(alpha_ * 0.92f);
    veil->gameObject().SetActive(alpha_ > 0.0f);
}

}  // namespace game
