/*
 * Feeds the car a sine-shaped steering input on every physics step, and does nothing without a
 * CarController.
 */
#include "game/vehicles/TestGroundDriver.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/vehicles/CarController.h"

namespace game {

void TestGroundDriver::Start() {
    car_ = GetComponent<CarController>();
    if (car_) car_->m_Topspeed = cruiseSpeed;
}

void TestGroundDriver::FixedUpdate() {
    if (!car_) return;
    clock_ += engine::Time::deltaTime();
    // By default 0.35 at 4 s, 0 at 8 s, -0.35 at 12 s.
    float steer = steering * std::sin(clock_ * 6.2831853f / period);
    car_->Move(steer, 1.0f, 1.0f, 0.0f);
}

}  // namespace game
