#pragma once
// Small things on the road: traffic cones, the striped barriers of area walls, the direction
// arrow over the player's car.
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"

namespace game {

class PropArt {
public:
    static engine::MeshPtr ConeMesh();
    static engine::GameObject* AttachCone(engine::Scene& scene, engine::Transform* parent);
    // A barrier `length` metres long across local x, 1.1 m high (blocks and gaps alternate red and white).
    static engine::GameObject* AttachAreaWall(engine::Scene& scene, engine::Transform* parent, float length);
    // A traffic signal on a pole at the corner of a crossing, facing local -z (towards the cars
    // that it stops). Its lamps are children "Red Lamp", "Amber Lamp" and "Green Lamp".
    enum class SignalLight { Red, Amber, Green };
    static engine::GameObject* AttachTrafficSignal(engine::Scene& scene, engine::Transform* parent);
    // Lights one lamp of a signal built by AttachTrafficSignal and dims the others.
    static void SetSignalLight(engine::GameObject* signal, SignalLight light);
    // A flat arrow pointing along local +z, about 2.4 m long, that shows through the car roof.
    static engine::MeshPtr ArrowMesh();
    static engine::GameObject* AttachDirectionArrow(engine::Scene& scene, engine::Transform* parent);
};

}  // namespace game
