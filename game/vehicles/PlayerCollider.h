#pragma once
// Marks the player's car: the area walls know it by this component. The crash recovery that
// sets the car back on its wheels joins it with the player controller.
#include "engine/scene/Component.h"

namespace game {

class PlayerCollider : public engine::Component {
public:
    bool checkingRotation = false;  // a recovery check is pending
};

}  // namespace game
