#pragma once
// Keeps the driving stick where the player's comfort setting wants it: floating under the thumb
// (the default), or at home in the lower left or lower right corner. Read every frame, so a change
// in the settings moves the stick at once (a finger still on it is left alone until it lifts).
#include "engine/scene/Component.h"

namespace engine {
class Joystick;
}

namespace game {

class StickHome : public engine::Component {
public:
    engine::Joystick* joystick = nullptr;  // on this object when not set

    void Awake() override;
    void Update() override;
};

}  // namespace game
