#include "game/racers/RacerSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace game {

using nlohmann::json;

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& key, const std::string& wanted) {
    throw std::runtime_error(where + "." + key + ": expected " + wanted);
}

void Number(const json& j, const std::string& where, const char* key, float& out) {
    if (!j.contains(key)) return;
    if (!j.at(key).is_number()) Fail(where, key, "a number");
    out = j.at(key).get<float>();
}

void Int(const json& j, const std::string& where, const char* key, int& out) {
    if (!j.contains(key)) return;
    if (!j.at(key).is_number_integer()) Fail(where, key, "a whole number");
    out = j.at(key).get<int>();
}

void Text(const json& j, const std::string& where, const char* key, std::string& out) {
    if (!j.contains(key)) return;
    if (!j.at(key).is_string()) Fail(where, key, "a text");
    out = j.at(key).get<std::string>();
}

void Vector(const json& j, const std::string& where, const char* key, engine::Vector3& out) {
    if (!j.contains(key)) return;
    const json& v = j.at(key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        Fail(where, key, "three numbers");
    out = engine::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

const json& Object(const json& j, const std::string& where, const char* key) {
    if (!j.contains(key)) throw std::runtime_error(where + ": missing " + key);
    if (!j.at(key).is_object()) Fail(where, key, "an object");
    return j.at(key);
}

const json& Array(const json& j, const std::string& where, const char* key) {
    if (!j.contains(key)) throw std::runtime_error(where + ": missing " + key);
    if (!j.at(key).is_array()) Fail(where, key, "a list");
    return j.at(key);
}

AreaType ParseArea(const json& v, const std::string& where) {
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        for (AreaType area : {AreaType::Town, AreaType::Suburbs, AreaType::Desert})
            if (name == AreaName(area)) return area;
    }
    throw std::runtime_error(where + ".area: expected Town, Suburbs or Desert");
}

}  // namespace

RacerSettings RacerSettings::Parse(const std::string& text, const std::string& source) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(source + ": not valid JSON (" + e.what() + ")");
    }
    if (!root.is_object()) throw std::runtime_error(source + ": expected an object");

    RacerSettings s;
    const json& racer = Object(root, source, "racer");
    const std::string where = source + ": racer";
    Text(racer, where, "car", s.car);
    Number(racer, where, "steerSmoothness", s.steerSmoothness);
    Number(racer, where, "explosionForce", s.explosionForce);
    Number(racer, where, "approachDistance", s.approachDistance);
    Number(racer, where, "sensorLength", s.sensorLength);
    Number(racer, where, "cornerGrip", s.cornerGrip);
    Number(racer, where, "brakingDeceleration", s.brakingDeceleration);
    Number(racer, where, "cornerLookAhead", s.cornerLookAhead);
    Number(racer, where, "hpBarHeight", s.hpBarHeight);
    Number(racer, where, "hpBarWidth", s.hpBarWidth);
    Number(racer, where, "hpBarThickness", s.hpBarThickness);
    Vector(racer, where, "hpBarBackColor", s.hpBarBackColor);
    Vector(racer, where, "hpBarFullColor", s.hpBarFullColor);
    Vector(racer, where, "hpBarLowColor", s.hpBarLowColor);
    if (racer.contains("carMasks")) {
        const json& masks = Array(racer, where, "carMasks");
        s.carMasks.clear();
        for (const json& m : masks) {
            if (!m.is_string()) Fail(where, "carMasks", "layer names");
            s.carMasks.push_back(m.get<std::string>());
        }
    }

    const json& models = Array(root, source, "models");
    for (size_t i = 0; i < models.size(); ++i) {
        const std::string at = source + ": models[" + std::to_string(i) + "]";
        if (!models[i].is_object()) throw std::runtime_error(at + ": expected an object");
        RacerModelSettings m;
        Text(models[i], at, "name", m.name);
        Vector(models[i], at, "color", m.color);
        Int(models[i], at, "parts", m.parts);
        if (models[i].contains("art")) Int(models[i], at, "art", m.art);
        if (m.parts < 0) Fail(at, "parts", "0 or more");
        s.models.push_back(m);
    }
    if (s.models.empty()) throw std::runtime_error(source + ": models: needs at least one model");

    if (root.contains("cone")) {
        const json& cone = Object(root, source, "cone");
        const std::string at = source + ": cone";
        Number(cone, at, "dropConeInterval", s.cone.dropConeInterval);
        Number(cone, at, "mass", s.cone.mass);
        Vector(cone, at, "size", s.cone.size);
        Text(cone, at, "layer", s.cone.layer);
        if (!(s.cone.dropConeInterval > 0.0f)) Fail(at, "dropConeInterval", "more than 0");
    }

    const json& racers = Array(root, source, "racers");
    for (size_t i = 0; i < racers.size(); ++i) {
        const std::string at = source + ": racers[" + std::to_string(i) + "]";
        if (!racers[i].is_object()) throw std::runtime_error(at + ": expected an object");
        Racer r;
        r.name = "Racer " + std::to_string(i + 1);
        Text(racers[i], at, "name", r.name);
        if (!racers[i].contains("area")) throw std::runtime_error(at + ": missing area");
        r.area = ParseArea(racers[i].at("area"), at);
        s.racers.push_back(r);
    }
    return s;
}

RacerSettings RacerSettings::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

std::string RacerSettings::DefaultPath() {
    return std::string(CARCHASE_ASSETS_DIR) + "/racers.json";
}

}  // namespace game
