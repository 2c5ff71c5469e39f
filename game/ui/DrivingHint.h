#pragma once
// The "Drag to drive" hint: shown until the player has driven, that is until the driving stick
// has read a direction (a finger, the keys or a gamepad) for drivenSeconds in all, then hidden
// for the rest of the level.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Joystick;
}

namespace game {

class DrivingHint : public engine::Component {
public:
    engine::Joystick* joystick = nullptr;  // set by the scene
    float drivenSeconds = 1.0f;            // s of stick input that count as having driven
    // The first lesson's own hint says the same: this one keeps out of sight while it shows.
    engine::GameObject* lesson = nullptr;

    void Update() override;

private:
    float driven_ = 0.0f;
};

}  // namespace game
