#pragma once
// Procedural low-poly cars. Every model is built in the layout the damage code expects:
//
//   <model root>            ("Racer Model 2", ...)
//     child 0 "Body"
//       child 0 "Body Mesh"   SkinnedMeshRenderer, blend shape 0 "Damage" (0..100 %)
//       child 1.. loose parts (spoiler, bumpers, mirrors, roof light) shed one per hit
//     child 1 "Wheels"       four wheel visuals (when asked for)
//     child 2 "Shadow"       a soft blob on the ground
//
// Cars face +z, sit on y = 0, about 4.3 m long and 1.9 m wide.
#include "engine/render/Mesh.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace game {

class CarArt {
public:
    enum class Kind { Player, Racer, Civil };
    static constexpr int kPlayerModelCount = 3;
    static constexpr int kRacerModelCount = 4;
    static constexpr int kCivilModelCount = 3;
    static int ModelCount(Kind kind);

    // A template that builds model `index` of `kind` (index wraps round the count).
    static engine::Prefab ModelPrefab(Kind kind, int index, bool withWheels = true);
    // Builds the model under `carRoot` (local origin, no rotation) and returns the model root.
    static engine::GameObject* AttachModel(engine::Scene& scene, engine::Transform* carRoot, Kind kind, int index,
                                           bool withWheels = true);
    static engine::GameObject* AttachRacerModel(engine::Scene& scene, engine::Transform* carRoot, int index) {
        return AttachModel(scene, carRoot, Kind::Racer, index);
    }
    static engine::GameObject* AttachCivilModel(engine::Scene& scene, engine::Transform* carRoot, int index) {
        return AttachModel(scene, carRoot, Kind::Civil, index);
    }
    static engine::GameObject* AttachPlayerModel(engine::Scene& scene, engine::Transform* carRoot, int index) {
        return AttachModel(scene, carRoot, Kind::Player, index);
    }
    // A wheel visual on a wheel's own object (axle along x), radius in metres.
    static engine::GameObject* AttachWheel(engine::Scene& scene, engine::Transform* wheel, float radius);
    // The blob shadow alone, sized for a car (or any object of that footprint).
    static engine::GameObject* AttachBlobShadow(engine::Scene& scene, engine::Transform* parent, float width,
                                                float length);

    // The body mesh with its damage shape (shared by every car of that model).
    static engine::MeshPtr BodyMesh(Kind kind, int index);
    static engine::MeshPtr WheelMesh();
};

}  // namespace game
