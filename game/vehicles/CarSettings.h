#pragma once
// A car template: body, wheels and drive tunables, loaded from assets/cars.json and handed to
// CarBuilder. Each value carries its unit; the defaults make a nimble arcade car (the player's).
// The drive model's tunables are the base record, under their CarController names; the file
// keeps them beside the body's keys.
#include <string>

#include "engine/math/Vector.h"
#include "game/vehicles/DriveSettings.h"
#include "game/vehicles/WheelSettings.h"

namespace game {

struct CarSettings : DriveSettings {
    std::string name;            // the template's key in the file
    std::string layer = "Cars";  // the layer of every object of the car
    // Body
    float mass = 1200.0f;  // kg
    // 1/s: each physics step scales the velocity by 1 / (1 + drag * step), the spin likewise.
    float drag = 0.05f;
    float angularDrag = 0.5f;                       // 1/s, as drag for the spin
    engine::Vector3 bodySize{1.8f, 0.7f, 4.0f};     // m, box of the body collider
    engine::Vector3 bodyCenter{0.0f, 0.25f, 0.0f};  // m, from the car's root
    // Wheels: mounts at (+-halfTrack, mountHeight, frontAxle / rearAxle) from the root.
    float halfTrack = 0.8f;     // m
    float frontAxle = 1.3f;     // m ahead of the root
    float rearAxle = -1.25f;    // m ahead of the root (behind it when negative)
    float mountHeight = -0.1f;  // m above the root
    WheelSettings wheel;
    // true: a CarController drives the car (the player car and the racers); false: a bare body
    // whose centre of mass sits at m_CentreOfMassOffset.
    bool drive = true;

    template <class V>
    void VisitFields(V& v) {
        v("layer", layer);
        v("mass", mass);
        v.Check("mass", mass > 0.0f, "must be above 0");
        v("drag", drag);
        v("angularDrag", angularDrag);
        v("bodySize", bodySize);
        v("bodyCenter", bodyCenter);
        v("halfTrack", halfTrack);
        v("frontAxle", frontAxle);
        v("rearAxle", rearAxle);
        v("mountHeight", mountHeight);
        v("wheel", wheel);
        v("drive", drive);
        DriveSettings::VisitFields(v);
    }
};

}  // namespace game
