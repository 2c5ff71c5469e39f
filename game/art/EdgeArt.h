#pragma once
// The end of the world and the walls between districts: a kerb and a railing round the Town, a
// hedge round the Suburbs, a ridge of rocks round the Desert, a concrete wall where two districts
// meet, the tall bars of a shut area gate, and the plain ground beyond the fences.
//
// A fence piece is one 16 m cell edge long along local x, centred on its object, and about as thick
// as the fence's collider (2 m, local z from -1 to 1); the world lies on its local +z side. Each
// look shares one mesh, so all the pieces of it draw in one instanced call.
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"
#include "game/core/AreaType.h"
#include "game/roads/CityFootprint.h"

namespace game {

class EdgeArt {
public:
    static constexpr int kVariants = 2;  // pieces of one look alternate between these

    // The edge of the world in the district's look.
    static engine::MeshPtr FenceMesh(AreaType area, int variant);
    // A wall between two districts (the same from both sides).
    static engine::MeshPtr BorderMesh();
    // A 2 m square pillar where fence runs end or turn.
    static engine::MeshPtr PostMesh(AreaType area, bool border);
    // The bars of a shut gate, `width` metres across local x, 3 m high.
    static engine::GameObject* AttachGateBars(engine::Scene& scene, engine::Transform* parent, float width);
    // One flat mesh of the ground beyond the fences (each patch in its district's ground colour),
    // at height y.
    static engine::MeshPtr SkirtMesh(const std::vector<CityFootprint::Patch>& patches, float y);
};

}  // namespace game
