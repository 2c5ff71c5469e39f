#pragma once
// The racers of the game scene, read from assets/racers.json: the tunables every racer shares,
// its model templates (a body with a damage shape and loose parts), the cones racers drop, and
// the racers themselves with their districts. A missing or damaged file, a wrong type or an
// unknown district throws std::runtime_error naming the file and the field.
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/core/AreaType.h"

namespace game {

struct RacerModelSettings {
    std::string name = "Racer Model";
    engine::Vector3 color{0.8f, 0.1f, 0.1f};  // body paint, linear RGB
    int parts = 3;                            // loose parts shed one per hit (plain models only)
    int art = -1;                             // racer body of the art to show; -1: a plain model
};

struct ConeSettings {
    float dropConeInterval = 4.0f;           // s between two cones of one racer
    float mass = 4.0f;                       // kg
    engine::Vector3 size{0.4f, 0.4f, 0.7f};  // m, along the template's own axes (z is its height)
    std::string layer = "Cones";
};

struct RacerSettings {
    std::string car = "racer";                                      // the car template the racers are built from
    float steerSmoothness = 6.0f;                                   // per second
    float explosionForce = 300.0f;                                  // wreck push and spin
    float approachDistance = 4.0f;                                  // m
    float sensorLength = 8.0f;                                      // m
    float cornerGrip = 0.0f;                                        // m/s^2 sideways in turns; 0: no cornering
    float brakingDeceleration = 6.0f;                               // m/s^2 when slowing for a turn
    float cornerLookAhead = 50.0f;                                  // m of road read ahead for turns
    std::vector<std::string> carMasks{"Cars", "Traffic", "Cones"};  // layers the sensors see
    float hpBarHeight = 2.2f;                                       // m above the racer's pivot
    float hpBarWidth = 2.2f;                                        // m, the fill sprite's width
    float hpBarThickness = 0.35f;                                   // m, the bar's height on screen
    engine::Vector3 hpBarBackColor{0.08f, 0.08f, 0.1f};             // the empty part of the bar
    engine::Vector3 hpBarFullColor{0.2f, 0.85f, 0.25f};             // the fill at full points
    engine::Vector3 hpBarLowColor{0.95f, 0.15f, 0.1f};              // the fill near zero
    std::vector<RacerModelSettings> models;
    ConeSettings cone;
    struct Racer {
        std::string name;
        AreaType area = AreaType::Town;
    };
    std::vector<Racer> racers;

    static RacerSettings Load(const std::string& path);
    static RacerSettings Parse(const std::string& text, const std::string& source = "racers.json");
    static std::string DefaultPath();
};

}  // namespace game
