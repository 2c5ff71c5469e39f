#pragma once
// Builds the racers of the game scene from their settings:
//   <name>                 Rigidbody, CarController, RacerAI, SpawnCone
//     Body / Body Collider the car's box collider, marked with RacerBody
//     Wheel FL .. RR       the drive model's wheels
//     HP Bar               SpriteLoadingBar (hidden until the racer is chased)
//       Fill, Label        the fill sprite and its percentage
//     Explosion, Fire, Hit Sparks   effects, hidden until wanted
//     <model>              added at start from the shared model rotation
// Model templates: child 0 "Body"; its child 0 "Shell" carries the damage shape, its children
// 1 .. n the loose parts.
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/racers/RacerSettings.h"

namespace game {

class RacerAI;

class RacerBuilder {
public:
    static RacerAI* Build(engine::Scene& scene, const RacerSettings& settings, const RacerSettings::Racer& racer);
    // Everything but the car itself, on a racer already added to a car built from a template.
    static void Equip(engine::Scene& scene, RacerAI& racer, const RacerSettings& settings, AreaType area);
    static engine::Prefab ModelPrefab(const RacerModelSettings& model);
    static engine::Prefab ConePrefab(const ConeSettings& cone);
};

}  // namespace game
