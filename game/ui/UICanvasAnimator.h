#pragma once
// Runs a list of animator entries: records their origins when created, and moves them every
// frame after all other per-frame work.
#include <vector>

#include "engine/scene/Component.h"
#include "game/ui/UIAnimatorComponent.h"

namespace game {

class UICanvasAnimator : public engine::Component {
public:
    std::vector<UIAnimatorComponent> uiAnimators;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace game
