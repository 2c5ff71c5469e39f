#pragma once
// The scene's holder of the skid trails its wheels left behind, shared by every wheel; it goes
// with the scene.
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneState.h"

namespace engine {
class Scene;
}

namespace game {

class DetachedTrails : public SceneState {
public:
    explicit DetachedTrails(engine::Scene&) {}
    engine::Ref<engine::Transform> holder;
};

}  // namespace game
