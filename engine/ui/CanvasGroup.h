#pragma once
// Fades and locks a whole branch of the interface: its alpha multiplies every element below
// it (nested groups multiply), interactable false makes the controls below ignore presses, and
// blocksRaycasts false lets presses fall through to what lies underneath.
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alphas of every enabled group from this object up.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);
};

}  // namespace engine
