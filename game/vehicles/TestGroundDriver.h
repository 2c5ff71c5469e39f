#pragma once
// Drives a car round the flat test ground in a slow figure of eight, so that a headless run
// exercises the drive model until the city and the player's controls arrive.
#include "engine/scene/Component.h"

namespace game {

class CarController;

class TestGroundDriver : public engine::Component {
public:
    float cruiseSpeed = 30.0f;  // mph
    float steering = 0.35f;     // largest steering input
    float period = 16.0f;       // s for one figure of eight

    void Start() override;
    void FixedUpdate() override;

private:
    CarController* car_ = nullptr;
    float clock_ = 0.0f;
};

}  // namespace game
