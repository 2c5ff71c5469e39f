/*
 * Builds named CarSettings records from JSON text. Each entry under "cars" is read over a
 * default-built record, so an absent key leaves its default in place. An exception in any entry
 * leaves Parse before the set is returned, so callers get all the cars or none.
 */
#include "game/vehicles/CarTemplates.h"

#include <stdexcept>

#include "engine/platform/Assets.h"
#include "engine/storage/JsonFieldReader.h"

namespace game {

using engine::JsonReader;
using json = JsonReader::Json;

namespace {

CarSettings ReadCar(const std::string& name, const json& j, const std::string& source) {
    if (!j.is_object()) throw std::runtime_error(source + ": car '" + name + "' is not an object");
    CarSettings c;
    c.name = name;
    engine::JsonFieldReader::Read(JsonReader(j, source, name), c);
    return c;
}

}  // namespace

CarTemplates CarTemplates::Parse(const std::string& text, const std::string& source) {
    const json root = JsonReader::Parse(text, source);
    if (!root.is_object() || !root.contains("cars") || !root.at("cars").is_object())
        throw std::runtime_error(source + ": expected an object with \"cars\"");
    CarTemplates out;
    for (auto it = root.at("cars").begin(); it != root.at("cars").end(); ++it)
        out.cars_[it.key()] = ReadCar(it.key(), it.value(), source);
    return out;
}

CarTemplates CarTemplates::Load(const std::string& path) {
    return Parse(JsonReader::ReadText(path), path);
}

// The static is built on the first call. If Load throws, it stays unbuilt and the next call tries
// again.
const CarTemplates& CarTemplates::Default() {
    static const CarTemplates templates = Load(engine::Assets::Path("cars.json"));
    return templates;
}

// The reference points into the map, so it is valid only while this CarTemplates lives.
const CarSettings& CarTemplates::Get(const std::string& name) const {
    auto it = cars_.find(name);
    if (it == cars_.end()) throw std::out_of_range("no car template '" + name + "'");
    return it->second;
}

}  // namespace game
