#pragma once
// Tunables of the civil traffic and of the area walls, read from assets/traffic.json:
//   { "traffic": { "car": "civil", "neededCivilCars": 16, ... }, "civilCar": { "powerMin": 50, ... },
//     "wall": { "width": 16, ... } }
// Missing fields keep these defaults. A damaged file or a wrong type throws std::runtime_error
// naming the file and the field.
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/traffic/CivilCarSettings.h"

namespace game {

struct TrafficSettings {
    std::string car = "civil";                             // car template in cars.json
    int neededCivilCars = 16;                              // cars per level
    int brakeTorque = 300;                                 // N m on each back wheel when stopping
    std::vector<std::string> carMasks{"Cars", "Traffic"};  // layers the front sensor sees
    engine::Vector3 wallSize{16.0f, 4.0f, 2.0f};           // m: across the road, up, thickness
    CivilCarSettings civilCar;                             // how each civil car drives

    static TrafficSettings Parse(const std::string& text, const std::string& source = "traffic.json");
    static TrafficSettings Load(const std::string& path);
    static std::string DefaultPath();
};

}  // namespace game
