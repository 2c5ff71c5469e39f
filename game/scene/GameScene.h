#pragma once
// Scene 1, the game: built from assets/ in an order that restores the save record first.
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace engine {
class GameObject;
class Joystick;
class Transform;
}  // namespace engine

namespace game {

struct TrafficSettings;
struct UpgradeKind;
class GameUI;
class UIUpgradeScreen;

inline constexpr int kGameSceneIndex = 1;
inline constexpr int kUiDemoSceneIndex = 90;

// Registers every scene of the build with the engine's SceneManager.
void RegisterScenes();
void BuildGameScene(engine::Scene& scene);

// Each subsystem adds its part of the scene in its own builder, called in this order.
void BuildSpine(engine::Scene& scene);        // game data and the save record (first)
void BuildCity(engine::Scene& scene);         // roads, signals, districts
void BuildCityArt(engine::Scene& scene);      // road surfaces, ground, buildings and plants
void BuildWorldEdge(engine::Scene& scene);    // fences round the map, walls between districts
void BuildVehicles(engine::Scene& scene);     // player car (and test ground until the city lands)
void BuildRacers(engine::Scene& scene);       // the racers of every district
void BuildCarArt(engine::Scene& scene);       // tyres, effects and props of the cars built above
void BuildTraffic(engine::Scene& scene);      // area walls and the civil traffic
void BuildView(engine::Scene& scene);         // camera, lights, scenery
void BuildHud(engine::Scene& scene);          // the screen over the view: the driving stick
void BuildGuidance(engine::Scene& scene);     // the racer pointer on the HUD and the arrow over the car
// The HUD of a level (money, level, progress, focus ring, hit window, screens) on the canvas.
void BuildGameUi(engine::Scene& scene, engine::Transform& canvasRoot, engine::Joystick* joystick);
void BuildAudio(engine::Scene& scene);        // sound pool, music, engine and skid, effect pool
void BuildFlow(engine::Scene& scene);         // the frame rate, the level's start and Continue (last)
void BuildUiDemoScene(engine::Scene& scene);  // the --ui-demo scene
// The garage's shop and car on show, the settings screen and the testers' panel, on the HUD
// (called by BuildGameUi).
void BuildGarage(engine::Scene& scene, GameUI& ui, engine::GameObject& garage, engine::GameObject& inGame);
// The garage's shop on its screen: a panel a kind of `kinds`, in a row laid out by their count
// (called by BuildGarage with the rules' kinds).
UIUpgradeScreen* BuildUpgradeShop(engine::GameObject& garage, const std::vector<UpgradeKind>& kinds);
// The tutorial's hint and hand and what its lessons point at (called by BuildGameUi, after the garage).
void BuildTutorial(engine::Scene& scene, engine::Transform& canvasRoot);

// One civil car of the traffic, as the spawner copies it.
engine::Prefab CivilCarPrefab(const TrafficSettings& traffic);

}  // namespace game
