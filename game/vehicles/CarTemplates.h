#pragma once
// The scene's car templates by name ("player", "racer", "civil"), read from a JSON file:
//   { "cars": { "player": { "mass": 1200, "wheel": { "radius": 0.36, ... }, ... }, ... } }
// Missing fields keep the CarSettings defaults. A damaged file, a wrong type or an unknown
// drive or speed type throws std::runtime_error naming the file, the car and the field.
#include <map>
#include <string>

#include "game/vehicles/CarSettings.h"

namespace game {

class CarTemplates {
public:
    static CarTemplates Load(const std::string& path);
    static CarTemplates Parse(const std::string& text, const std::string& source = "cars.json");
    // The default file in assets/, loaded once per process.
    static const CarTemplates& Default();

    bool Has(const std::string& name) const { return cars_.count(name) != 0; }
    // Throws std::out_of_range for an unknown template.
    const CarSettings& Get(const std::string& name) const;

private:
    std::map<std::string, CarSettings> cars_;
};

}  // namespace game
