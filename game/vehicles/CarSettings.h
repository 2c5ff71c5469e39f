#pragma once
// A car template: body, wheels and drive tunables, loaded from assets/cars.json and handed to
// CarBuilder. Each value carries its unit; the defaults make a nimble arcade car.
#include <string>

#include "engine/math/Vector.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "game/vehicles/CarDriveType.h"
#include "game/vehicles/SpeedType.h"

namespace game {

// Suspension and tyre of one wheel.
struct WheelSettings {
    float radius = 0.36f;                // m
    float mass = 20.0f;                  // kg
    float suspensionDistance = 0.2f;     // m of travel below the mount
    float spring = 35000.0f;             // N/m
    float damper = 4000.0f;              // N s/m
    float forceAppPointDistance = 0.3f;  // m above the contact where tyre forces act (less roll)
    engine::WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.8f, 1.0f};
    engine::WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.2f};
};

struct CarSettings {
    std::string name;
    std::string layer = "Cars";  // the layer of every object of the car
    // Body
    float mass = 1200.0f;  // kg
    float drag = 0.05f;    // Unity-style linear drag
    float angularDrag = 0.5f;
    engine::Vector3 bodySize{1.8f, 0.7f, 4.0f};     // m, box of the body collider
    engine::Vector3 bodyCenter{0.0f, 0.25f, 0.0f};  // m, from the car's root
    // Wheels: mounts at (+-halfTrack, mountHeight, frontAxle / rearAxle) from the root.
    float halfTrack = 0.8f;
    float frontAxle = 1.3f;
    float rearAxle = -1.25f;
    float mountHeight = -0.1f;
    WheelSettings wheel;
    // Drive model (used when drive is true: the player car and the racers)
    bool drive = true;
    CarDriveType driveType = CarDriveType::FourWheelDrive;
    engine::Vector3 centreOfMassOffset{0.0f, -0.45f, 0.0f};
    float maximumSteerAngle = 30.0f;  // degrees
    float steerHelper = 0.7f;
    float tractionControl = 0.5f;
    float fullTorqueOverAllWheels = 1400.0f;  // N m
    float reverseTorque = 400.0f;             // N m per wheel
    float downforce = 100.0f;                 // N per m/s
    SpeedType speedType = SpeedType::MPH;
    float topspeed = 60.0f;  // in speedType units
    float slipLimit = 0.35f;
    float brakeTorque = 1000.0f;  // N m per wheel
};

}  // namespace game
