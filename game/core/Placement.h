#pragma once
// Where something stands on the map: a position and a rotation (racer start positions, spawns).
#include "engine/math/Vector.h"

namespace game {

struct Placement {
    engine::Vector3 position{0.0f, 0.0f, 0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity (w first)
};

}  // namespace game
