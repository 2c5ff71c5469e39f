#include "game/racers/RacerSettings.h"

#include <string>

#include "engine/platform/Assets.h"
#include "engine/storage/JsonReader.h"

namespace game {

using engine::JsonReader;

namespace {

AreaType ParseArea(const JsonReader& racer) {
    if (!racer.Has("area")) racer.Error("missing area");
    const JsonReader::Json& v = racer.json().at("area");
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        for (AreaType area : {AreaType::Town, AreaType::Suburbs, AreaType::Desert})
            if (name == AreaName(area)) return area;
    }
    racer.Fail("area", "Town, Suburbs or Desert");
}

}  // namespace

RacerSettings RacerSettings::Parse(const std::string& text, const std::string& source) {
    const JsonReader::Json parsed = JsonReader::Parse(text, source);
    const JsonReader root(parsed, source);

    RacerSettings s;
    const JsonReader racer = root.Child("racer");
    racer.Text("car", s.car);
    racer.Number("steerSmoothness", s.steerSmoothness);
    racer.Number("explosionForce", s.explosionForce);
    racer.Number("approachDistance", s.approachDistance);
    racer.Number("sensorLength", s.sensorLength);
    racer.Number("cornerGrip", s.cornerGrip);
    racer.Number("brakingDeceleration", s.brakingDeceleration);
    racer.Number("cornerLookAhead", s.cornerLookAhead);
    racer.Number("hpBarHeight", s.hpBarHeight);
    racer.Number("hpBarWidth", s.hpBarWidth);
    racer.Number("hpBarThickness", s.hpBarThickness);
    racer.Vector("hpBarBackColor", s.hpBarBackColor);
    racer.Vector("hpBarFullColor", s.hpBarFullColor);
    racer.Vector("hpBarLowColor", s.hpBarLowColor);
    if (racer.Has("carMasks")) {
        s.carMasks.clear();
        for (const JsonReader::Json& m : racer.Array("carMasks")) {
            if (!m.is_string()) racer.Fail("carMasks", "layer names");
            s.carMasks.push_back(m.get<std::string>());
        }
    }

    for (size_t i = 0; i < root.Array("models").size(); ++i) {
        const JsonReader model = root.Element("models", i);
        RacerModelSettings m;
        model.Text("name", m.name);
        model.Vector("color", m.color);
        model.Int("parts", m.parts);
        model.Int("art", m.art);
        if (m.parts < 0) model.Fail("parts", "0 or more");
        s.models.push_back(m);
    }
    if (s.models.empty()) root.Error("models: needs at least one model");

    if (root.Has("cone")) {
        const JsonReader cone = root.Child("cone");
        cone.Number("dropConeInterval", s.cone.dropConeInterval);
        cone.Number("mass", s.cone.mass);
        cone.Vector("size", s.cone.size);
        cone.Text("layer", s.cone.layer);
        if (!(s.cone.dropConeInterval > 0.0f)) cone.Fail("dropConeInterval", "more than 0");
    }

    for (size_t i = 0; i < root.Array("racers").size(); ++i) {
        const JsonReader racerEntry = root.Element("racers", i);
        Racer r;
        r.name = "Racer " + std::to_string(i + 1);
        racerEntry.Text("name", r.name);
        r.area = ParseArea(racerEntry);
        s.racers.push_back(r);
    }
    return s;
}

RacerSettings RacerSettings::Load(const std::string& path) {
    return Parse(JsonReader::ReadText(path), path);
}

std::string RacerSettings::DefaultPath() {
    return engine::Assets::Path("racers.json");
}

}  // namespace game
