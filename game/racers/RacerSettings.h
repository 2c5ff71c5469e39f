#pragma once
// The racers of the game scene, read from assets/racers.json: the tunables every racer shares,
// its model templates (a body with a damage shape and loose parts), the cones racers drop, and
// the racers themselves with their districts. A missing or damaged file, a wrong type or an
// unknown district throws std::runtime_error naming the file and the field.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/core/AreaType.h"
#include "game/racers/RacerAISettings.h"

namespace game {

struct RacerModelSettings {
    std::string name = "Racer Model";
    engine::Vector3 color{0.8f, 0.1f, 0.1f};  // body paint, linear RGB 0..1
    int parts = 3;                            // loose parts shed one per hit (plain models only)
    int art = -1;                             // racer body of the art to show; -1: a plain model

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("color", color);
        v("parts", parts);
        v("art", art);
        v.Check("parts", parts >= 0, "expected 0 or more");
    }
};

struct ConeSettings {
    float dropConeInterval = 4.0f;           // s between two cones of one racer
    float mass = 4.0f;                       // kg
    engine::Vector3 size{0.4f, 0.4f, 0.7f};  // m, along the template's own axes (z is its height)
    std::string layer = "Cones";

    template <class V>
    void VisitFields(V& v) {
        v("dropConeInterval", dropConeInterval);
        v("mass", mass);
        v("size", size);
        v("layer", layer);
        v.Check("dropConeInterval", dropConeInterval > 0.0f, "expected more than 0");
    }
};

// The file's "racer" object holds the RacerAI tunables (the base record) beside the car and the
// HP bar that every racer shares.
struct RacerSettings : RacerAISettings {
    std::string car = "racer";                                      // the car template the racers are built from
    std::vector<std::string> carMasks{"Cars", "Traffic", "Cones"};  // layers the sensors see
    float hpBarHeight = 2.2f;                                       // m above the racer's pivot
    float hpBarWidth = 2.2f;                                        // m, the fill sprite's width
    float hpBarThickness = 0.35f;                                   // m, the bar's height on screen
    engine::Vector3 hpBarBackColor{0.08f, 0.08f, 0.1f};             // linear RGB 0..1, the empty part of the bar
    engine::Vector3 hpBarFullColor{0.2f, 0.85f, 0.25f};             // linear RGB 0..1, the fill at full points
    engine::Vector3 hpBarLowColor{0.95f, 0.15f, 0.1f};              // linear RGB 0..1, the fill near zero
    std::vector<RacerModelSettings> models;
    ConeSettings cone;
    struct Racer {
        std::string name;
        AreaType area = AreaType::Town;
    };
    std::vector<Racer> racers;

    // The fields of the "racer" object.
    template <class V>
    void VisitFields(V& v) {
        v("car", car);
        RacerAISettings::VisitFields(v);
        v("carMasks", carMasks);
        v("hpBarHeight", hpBarHeight);
        v("hpBarWidth", hpBarWidth);
        v("hpBarThickness", hpBarThickness);
        v("hpBarBackColor", hpBarBackColor);
        v("hpBarFullColor", hpBarFullColor);
        v("hpBarLowColor", hpBarLowColor);
    }

    // Keeps the first `starts(area)` racers of each district and drops the rest, with a warning
    // naming `source` for each district cut. Every racer is a whole car that drives, looks ahead
    // and drops cones every physics step, and one beyond its district's starts starts inside
    // another: a table of 1000 racers piled hundreds of cars onto a few starts and ran the game
    // slower than real time. A district without starts is left as it is (its racers say so).
    void KeepWithinStarts(const std::function<size_t(AreaType)>& starts, const std::string& source);

    static RacerSettings Load(const std::string& path);
    static RacerSettings Parse(const std::string& text, const std::string& source = "racers.json");
    static std::string DefaultPath();
};

}  // namespace game
