#include "game/vehicles/CarTemplates.h"

#include <stdexcept>

#include "engine/platform/Assets.h"
#include "engine/storage/JsonReader.h"

namespace game {

using engine::JsonReader;
using json = JsonReader::Json;

namespace {

void Curve(const JsonReader& r, const char* key, engine::WheelFrictionCurve& out) {
    if (!r.Has(key)) return;
    const JsonReader c = r.Child(key);
    c.Number("extremumSlip", out.extremumSlip);
    c.Number("extremumValue", out.extremumValue);
    c.Number("asymptoteSlip", out.asymptoteSlip);
    c.Number("asymptoteValue", out.asymptoteValue);
    c.Number("stiffness", out.stiffness);
    if (!(out.asymptoteSlip > out.extremumSlip) || out.extremumSlip <= 0.0f)
        r.Invalid(key, "needs 0 < extremumSlip < asymptoteSlip");
}

void Positive(const JsonReader& r, const char* key, float value) {
    if (!(value > 0.0f)) r.Invalid(key, "must be above 0");
}

CarSettings ReadCar(const std::string& name, const json& j, const std::string& source) {
    if (!j.is_object()) throw std::runtime_error(source + ": car '" + name + "' is not an object");
    CarSettings c;
    c.name = name;
    const JsonReader r(j, source, name);
    r.Text("layer", c.layer);
    r.Number("mass", c.mass);
    Positive(r, "mass", c.mass);
    r.Number("drag", c.drag);
    r.Number("angularDrag", c.angularDrag);
    r.Vector("bodySize", c.bodySize);
    r.Vector("bodyCenter", c.bodyCenter);
    r.Number("halfTrack", c.halfTrack);
    r.Number("frontAxle", c.frontAxle);
    r.Number("rearAxle", c.rearAxle);
    r.Number("mountHeight", c.mountHeight);
    if (r.Has("wheel")) {
        const JsonReader w = r.Child("wheel");
        w.Number("radius", c.wheel.radius);
        Positive(w, "radius", c.wheel.radius);
        w.Number("mass", c.wheel.mass);
        Positive(w, "mass", c.wheel.mass);
        w.Number("suspensionDistance", c.wheel.suspensionDistance);
        w.Number("spring", c.wheel.spring);
        w.Number("damper", c.wheel.damper);
        w.Number("forceAppPointDistance", c.wheel.forceAppPointDistance);
        Curve(w, "forwardFriction", c.wheel.forwardFriction);
        Curve(w, "sidewaysFriction", c.wheel.sidewaysFriction);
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

const CarTemplates& CarTemplates::Default() {
    static const CarTemplates templates = Load(engine::Assets::Path("cars.json"));
    return templates;
}

const CarSettings& CarTemplates::Get(const std::string& name) const {
    auto it = cars_.find(name);
    if (it == cars_.end()) throw std::out_of_range("no car template '" + name + "'");
    return it->second;
}

}  // namespace game
