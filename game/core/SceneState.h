#pragma once
// Base of the game's scene systems that only hold the state of one scene (its signals, its
// registries, its services): they take no part in the frame, and stand after every system that
// does, so one made in the middle of a frame moves none of those that are running.
#include "engine/scene/SceneSystem.h"

namespace game {

class SceneState : public engine::SceneSystem {
public:
    int Order() const override { return 1 << 20; }
};

}  // namespace game
