#pragma once
// Lets a person drive the car: the on-screen joystick (a finger or the mouse; it also reads
// WASD, the arrows and a gamepad's left stick), up for throttle, down to brake and reverse,
// sideways to steer; space or the gamepad's south button pulls the handbrake. Without a
// joystick it reads the keys and the gamepad itself. Left alone it holds the car on its brakes,
// so it never rolls away. The full pursuit controls replace it later.
#include "engine/scene/Component.h"

namespace engine {
class Joystick;
}

namespace game {

class CarController;

class ManualDriver : public engine::Component {
public:
    engine::Joystick* joystick = nullptr;  // set by the scene
    float steerSpeed = 4.0f;               // steering input units per second (smooths key taps)

    void Start() override;
    void FixedUpdate() override;

private:
    CarController* car_ = nullptr;
    float steer_ = 0.0f;
};

}  // namespace game
