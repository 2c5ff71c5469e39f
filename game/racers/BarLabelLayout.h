#pragma once
// Places the scene's shown bar labels once a frame, after every component's LateUpdate, so the
// label follows the camera as it stands for the frame about to be drawn (the chase camera moves
// in its own LateUpdate).
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"

namespace engine {
class Scene;
}

namespace game {

class BarLabel;

class BarLabelLayout : public engine::SceneSystem {
public:
    explicit BarLabelLayout(engine::Scene&) {}

    void Add(BarLabel* label);
    void Remove(BarLabel* label);

    void LateUpdate() override;

private:
    std::vector<engine::Ref<BarLabel>> labels_;
};

}  // namespace game
