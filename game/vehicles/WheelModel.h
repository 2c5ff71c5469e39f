#pragma once
// Puts the visible wheel where its wheel collider says: on the suspension, steered and spun.
// It sits on the model's own object (a child of the wheel); the renderer hangs the mesh there.
#include "engine/scene/Component.h"

namespace engine {
class WheelCollider;
}

namespace game {

class WheelModel : public engine::Component {
public:
    engine::WheelCollider* wheel = nullptr;
    void LateUpdate() override;
};

}  // namespace game
