#pragma once
// Builds a car from its template:
//   <name>            Rigidbody, CarController (for templates that drive)
//     Body            child 0
//       Body Collider child 0 of Body: the BoxCollider
//     Wheel FL, Wheel FR, Wheel RL, Wheel RR   WheelCollider + WheelEffects, in the drive
//                     model's wheel order (front pair steered, rear pair handbraked),
//                     each with a child "Wheel Model" that follows the wheel's pose (the
//                     renderer hangs the tyre mesh there; smoke comes from WheelEffects' event)
// Every object goes on the template's layer.
#include <string>

#include "engine/scene/Scene.h"
#include "game/vehicles/CarSettings.h"

namespace game {

class CarBuilder {
public:
    static constexpr const char* kWheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};

    static engine::GameObject* Build(engine::Scene& scene, const CarSettings& settings, const std::string& name,
                                     const engine::Vector3& position = engine::Vector3(0.0f),
                                     const engine::Quaternion& rotation = engine::Quat::identity);
    // Height of the root above flat ground when the car rests on its springs (m).
    static float RestHeight(const CarSettings& settings);
};

}  // namespace game
