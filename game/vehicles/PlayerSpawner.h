#pragma once
// Puts the player car on the current level's start before the first frame: entry n - 1 of
// spawnPoints for level n, position and heading. A level without an entry is an error.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace game {

class PlayerSpawner : public engine::Component {
public:
    std::vector<engine::Transform*> spawnPoints;  // one start per level, level 1 first
    engine::Component* playerCar = nullptr;       // any component of the player car (its controller)

    void Start() override;
};

}  // namespace game
