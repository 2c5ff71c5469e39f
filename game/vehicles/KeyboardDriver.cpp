/*
 * Adds held keys to the gamepad stick each physics step, clamps the sums and hands them to
 * CarController::Move. Steering is eased through steer_, while the throttle acts at once and is
 * split by sign into accel and footbrake. Without a controller found in Start, each step does
 * nothing.
 */
#include "game/vehicles/KeyboardDriver.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/vehicles/CarController.h"

namespace game {

using engine::Input;
using engine::Key;

void KeyboardDriver::Start() { car_ = GetComponent<CarController>(); }

void KeyboardDriver::FixedUpdate() {
    if (!car_) return;
    engine::Vector2 stick = Input::gamepadStick();
    float wantSteer = stick.x;
    float throttle = stick.y;
    if (Input::GetKey(Key::A) || Input::GetKey(Key::Left)) wantSteer -= 1.0f;
    if (Input::GetKey(Key::D) || Input::GetKey(Key::Right)) wantSteer += 1.0f;
    if (Input::GetKey(Key::W) || Input::GetKey(Key::Up)) throttle += 1.0f;
    if (Input::GetKey(Key::S) || Input::GetKey(Key::Down)) throttle -= 1.0f;
    wantSteer = engine::Mathf::Clamp(wantSteer, -1.0f, 1.0f);
    throttle = engine::Mathf::Clamp(throttle, -1.0f, 1.0f);
    // At a steerSpeed of 4, centre to full lock takes 0.25 s.
    steer_ = engine::Mathf::MoveTowards(steer_, wantSteer, steerSpeed * engine::Time::deltaTime());

    float handbrake = Input::GetKey(Key::Space) || Input::GetGamepadButton(engine::GamepadButton::South) ? 1.0f : 0.0f;
    // Throttle forward; pulling back brakes and then reverses, as the drive model does below 5 mph.
    float accel = throttle > 0.0f ? throttle : 0.0f;
    float footbrake = throttle < 0.0f ? throttle : 0.0f;
    // Opposite keys cancel to exactly 0 and count as no input. Above 1 mph the car coasts instead.
    if (throttle == 0.0f && std::fabs(car_->CurrentSpeed()) < 1.0f) handbrake = 1.0f;
    car_->Move(steer_, accel, footbrake, handbrake);
}

}  // namespace game
