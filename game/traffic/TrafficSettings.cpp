/*
 * Reads the traffic tunables from JSON over a struct that already holds the defaults. Load fetches
 * the text and passes it to Parse with the path as the name of the source. Parse treats each
 * section as optional and checks ranges after reading, so file values are judged together with any
 * defaults left in place.
 */
#include "game/traffic/TrafficSettings.h"

#include <filesystem>

#include "engine/storage/JsonReader.h"
#include "engine/storage/JsonUtility.h"
#include "game/roads/CityData.h"

namespace game {

using engine::JsonReader;

TrafficSettings TrafficSettings::Parse(const std::string& text, const std::string& source) {
    const JsonReader::Json parsed = JsonReader::Parse(text, source);
    const JsonReader root(parsed, source);
    TrafficSettings s;
    if (root.Has("traffic")) {
        const JsonReader traffic = root.Child("traffic");
        traffic.Text("car", s.car);
        traffic.Int("neededCivilCars", s.neededCivilCars);
        traffic.Int("brakeTorque", s.brakeTorque);
        if (s.neededCivilCars < 0) traffic.Fail("neededCivilCars", "0 or more");
        if (s.brakeTorque < 0) traffic.Fail("brakeTorque", "0 or more");
        if (traffic.Has("carMasks")) {
            // A list in the file replaces the default layers rather than adding to them, so an
            // empty array leaves none.
            s.carMasks.clear();
            for (const JsonReader::Json& m : traffic.Array("carMasks")) {
                if (!m.is_string()) traffic.Fail("carMasks", "layer names");
                s.carMasks.push_back(m.get<std::string>());
            }
        }
    }
    if (root.Has("civilCar")) {
        const JsonReader civil = root.Child("civilCar");
        try {
            engine::JsonUtility::Read(parsed.at("civilCar"), s.civilCar, "civilCar");
        } catch (const std::exception& e) {
            // Reports the failure through the section's reader, as for the other sections.
            civil.Error(e.what());
        }
        // Equal values fail too. A file that sets only powerMin is compared with the default
        // powerMax.
        if (s.civilCar.powerMax <= s.civilCar.powerMin) civil.Fail("powerMax", "more than powerMin");
    }
    if (root.Has("wall")) {
        const JsonReader wall = root.Child("wall");
        wall.Number("width", s.wallSize.x);
        wall.Number("height", s.wallSize.y);
        wall.Number("thickness", s.wallSize.z);
        // The negated form also rejects NaN, for which every such comparison is false.
        if (!(s.wallSize.x > 0.0f && s.wallSize.y > 0.0f && s.wallSize.z > 0.0f))
            wall.Error("width, height and thickness must be more than 0");
    }
    return s;
}

TrafficSettings TrafficSettings::Load(const std::string& path) {
    return Parse(JsonReader::ReadText(path), path);
}

// Beside the other tunables, in the folder that holds the city's own folder.
std::string TrafficSettings::DefaultPath() {
    // For example, a city folder of assets/city would give assets/traffic.json.
    return std::filesystem::path(CityData::ShippedFolder()).parent_path().string() + "/traffic.json";
}

}  // namespace game
