#pragma once
// Lets a person drive the car from the keyboard (WASD or arrows, space for the handbrake) or a
// gamepad's left stick, until the on-screen joystick controls of the pursuit car arrive. With
// no input it holds the car on its brakes, so it never rolls away on its own.
#include "engine/scene/Component.h"

namespace game {

class CarController;

class KeyboardDriver : public engine::Component {
public:
    float steerSpeed = 4.0f;  // steering input units per second as a key is held (smooths taps)

    void Start() override;
    void FixedUpdate() override;

private:
    CarController* car_ = nullptr;
    float steer_ = 0.0f;
};

}  // namespace game
