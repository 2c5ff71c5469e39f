/*
 * Feeds CarController::Move once per physics step from a single source, the joystick or the keys
 * with the gamepad. The chosen vector is clamped, its sideways part eased through steer_ and its
 * vertical part split into accel and footbrake.
 */
#include "game/vehicles/ManualDriver.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "game/vehicles/CarController.h"

namespace game {

using engine::Input;
using engine::Key;

void ManualDriver::Start() {
    car_ = GetComponent<CarController>();
}

namespace {
// The sum may pass 1, as with a stick at 0.6 plus a held key; FixedUpdate clamps it.
engine::Vector2 KeysAndGamepad() {
    engine::Vector2 v = Input::gamepadStick();
    if (Input::GetKey(Key::A) || Input::GetKey(Key::Left)) v.x -= 1.0f;
    if (Input::GetKey(Key::D) || Input::GetKey(Key::Right)) v.x += 1.0f;
    if (Input::GetKey(Key::W) || Input::GetKey(Key::Up)) v.y += 1.0f;
    if (Input::GetKey(Key::S) || Input::GetKey(Key::Down)) v.y -= 1.0f;
    return v;
}
}  // namespace

void ManualDriver::FixedUpdate() {
    if (!car_) return;
    // An active joystick replaces the other source rather than adding to it; a hidden or disabled
    // one hands over to the keys.
    engine::Vector2 stick = joystick && joystick->isActiveAndEnabled() ? joystick->Direction() : KeysAndGamepad();
    float wantSteer = engine::Mathf::Clamp(stick.x, -1.0f, 1.0f);
    float throttle = engine::Mathf::Clamp(stick.y, -1.0f, 1.0f);
    steer_ = engine::Mathf::MoveTowards(steer_, wantSteer, steerSpeed * engine::Time::deltaTime());

    float handbrake = Input::GetKey(Key::Space) || Input::GetGamepadButton(engine::GamepadButton::South) ? 1.0f : 0.0f;
    // Throttle forward; pulling back brakes and then reverses, as the drive model does below 5 mph.
    float accel = throttle > 0.0f ? throttle : 0.0f;
    float footbrake = throttle < 0.0f ? throttle : 0.0f;
    // Holds the car only once it is below 1 mph, so releasing the throttle at speed does not lock
    // the wheels.
    if (throttle == 0.0f && std::fabs(car_->CurrentSpeed()) < 1.0f) handbrake = 1.0f;
    car_->Move(steer_, accel, footbrake, handbrake);
}

}  // namespace game
