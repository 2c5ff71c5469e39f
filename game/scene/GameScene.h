#pragma once
// Scene 1, the game: built from assets/ in an order that restores the save record first.
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace game {

struct TrafficSettings;

inline constexpr int kGameSceneIndex = 1;
inline constexpr int kUiDemoSceneIndex = 90;

// Registers every scene of the build with the engine's SceneManager.
void RegisterScenes();
void BuildGameScene(engine::Scene& scene);

// Each subsystem adds its part of the scene in its own builder, called in this order.
void BuildSpine(engine::Scene& scene);        // game data and the save record (first)
void BuildCity(engine::Scene& scene);         // roads, signals, districts
void BuildCityArt(engine::Scene& scene);      // road surfaces, ground, buildings and plants
void BuildVehicles(engine::Scene& scene);     // player car (and test ground until the city lands)
void BuildRacers(engine::Scene& scene);       // the racers of every district
void BuildCarArt(engine::Scene& scene);       // tyres, effects and props of the cars built above
void BuildTraffic(engine::Scene& scene);      // area walls and the civil traffic
void BuildView(engine::Scene& scene);         // camera, lights, scenery
void BuildHud(engine::Scene& scene);          // the screen over the view: the driving stick
void BuildGuidance(engine::Scene& scene);     // the racer pointer on the HUD and the arrow over the car
void BuildUiDemoScene(engine::Scene& scene);  // the --ui-demo scene

// One civil car of the traffic, as the spawner copies it.
engine::Prefab CivilCarPrefab(const TrafficSettings& traffic);

}  // namespace game
