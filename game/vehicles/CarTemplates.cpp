#include "game/vehicles/CarTemplates.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/log/Format.h"

namespace game {

using nlohmann::json;

namespace {

class Reader {
public:
    Reader(const json& j, std::string where) : j_(j), where_(std::move(where)) {}

    void Number(const char* key, float& out) const {
        if (!j_.contains(key)) return;
        const json& v = j_.at(key);
        if (!v.is_number()) Fail(key, "a number");
        out = v.get<float>();
    }
    void Bool(const char* key, bool& out) const {
        if (!j_.contains(key)) return;
        const json& v = j_.at(key);
        if (!v.is_boolean()) Fail(key, "true or false");
        out = v.get<bool>();
    }
    void Text(const char* key, std::string& out) const {
        if (!j_.contains(key)) return;
        const json& v = j_.at(key);
        if (!v.is_string()) Fail(key, "a text");
        out = v.get<std::string>();
    }
    void Vector(const char* key, engine::Vector3& out) const {
        if (!j_.contains(key)) return;
        const json& v = j_.at(key);
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            Fail(key, "three numbers [x, y, z]");
        out = engine::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }
    void Curve(const char* key, engine::WheelFrictionCurve& out) const {
        if (!j_.contains(key)) return;
        Reader r = Child(key);
        r.Number("extremumSlip", out.extremumSlip);
        r.Number("extremumValue", out.extremumValue);
        r.Number("asymptoteSlip", out.asymptoteSlip);
        r.Number("asymptoteValue", out.asymptoteValue);
        r.Number("stiffness", out.stiffness);
        if (!(out.asymptoteSlip > out.extremumSlip) || out.extremumSlip <= 0.0f)
            throw std::runtime_error(where_ + "." + key + ": needs 0 < extremumSlip < asymptoteSlip");
    }
    Reader Child(const char* key) const {
        const json& v = j_.at(key);
        if (!v.is_object()) Fail(key, "an object");
        return Reader(v, where_ + "." + key);
    }
    template <class E>
    void Enum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) const {
        std::string text;
        Text(key, text);
        if (text.empty()) return;
        for (auto& [n, e] : names)
            if (text == n) {
                out = e;
                return;
            }
        throw std::runtime_error(engine::Format("{0}.{1}: unknown value '{2}'", where_, key, text));
    }
    void Positive(const char* key, float value) const {
        if (!(value > 0.0f)) throw std::runtime_error(engine::Format("{0}.{1}: must be above 0", where_, key));
    }

private:
    [[noreturn]] void Fail(const char* key, const char* expected) const {
        throw std::runtime_error(engine::Format("{0}.{1}: expected {2}", where_, key, expected));
    }
    const json& j_;
    std::string where_;
};

CarSettings ReadCar(const std::string& name, const json& j, const std::string& source) {
    if (!j.is_object()) throw std::runtime_error(source + ": car '" + name + "' is not an object");
    CarSettings c;
    c.name = name;
    Reader r(j, source + ": " + name);
    r.Text("layer", c.layer);
    r.Number("mass", c.mass);
    r.Positive("mass", c.mass);
    r.Number("drag", c.drag);
    r.Number("angularDrag", c.angularDrag);
    r.Vector("bodySize", c.bodySize);
    r.Vector("bodyCenter", c.bodyCenter);
    r.Number("halfTrack", c.halfTrack);
    r.Number("frontAxle", c.frontAxle);
    r.Number("rearAxle", c.rearAxle);
    r.Number("mountHeight", c.mountHeight);
    if (j.contains("wheel")) {
        Reader w = r.Child("wheel");
        w.Number("radius", c.wheel.radius);
        w.Positive("radius", c.wheel.radius);
        w.Number("mass", c.wheel.mass);
        w.Positive("mass", c.wheel.mass);
        w.Number("suspensionDistance", c.wheel.suspensionDistance);
        w.Number("spring", c.wheel.spring);
        w.Number("damper", c.wheel.damper);
        w.Number("forceAppPointDistance", c.wheel.forceAppPointDistance);
        w.Curve("forwardFriction", c.wheel.forwardFriction);
        w.Curve("sidewaysFriction", c.wheel.sidewaysFriction);
    }
    r.Bool("drive", c.drive);
    r.Enum<CarDriveType>("driveType", c.driveType,
                         {{"FrontWheelDrive", CarDriveType::FrontWheelDrive},
                          {"RearWheelDrive", CarDriveType::RearWheelDrive},
                          {"FourWheelDrive", CarDriveType::FourWheelDrive}});
    r.Vector("centreOfMassOffset", c.centreOfMassOffset);
    r.Number("maximumSteerAngle", c.maximumSteerAngle);
    r.Number("steerHelper", c.steerHelper);
    r.Number("tractionControl", c.tractionControl);
    r.Number("fullTorqueOverAllWheels", c.fullTorqueOverAllWheels);
    r.Number("reverseTorque", c.reverseTorque);
    r.Number("downforce", c.downforce);
    r.Enum<SpeedType>("speedType", c.speedType, {{"MPH", SpeedType::MPH}, {"KPH", SpeedType::KPH}});
    r.Number("topspeed", c.topspeed);
    r.Number("slipLimit", c.slipLimit);
    r.Number("brakeTorque", c.brakeTorque);
    return c;
}

}  // namespace

CarTemplates CarTemplates::Parse(const std::string& text, const std::string& source) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(source + ": not valid JSON (" + e.what() + ")");
    }
    if (!root.is_object() || !root.contains("cars") || !root.at("cars").is_object())
        throw std::runtime_error(source + ": expected an object with \"cars\"");
    CarTemplates out;
    for (auto it = root.at("cars").begin(); it != root.at("cars").end(); ++it)
        out.cars_[it.key()] = ReadCar(it.key(), it.value(), source);
    return out;
}

CarTemplates CarTemplates::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

const CarTemplates& CarTemplates::Default() {
    static const CarTemplates templates = Load(std::string(CARCHASE_ASSETS_DIR) + "/cars.json");
    return templates;
}

const CarSettings& CarTemplates::Get(const std::string& name) const {
    auto it = cars_.find(name);
    if (it == cars_.end()) throw std::out_of_range("no car template '" + name + "'");
    return it->second;
}

}  // namespace game
