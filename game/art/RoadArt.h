#pragma once
// Road pieces of the 16 m grid, in each district's look. A piece is centred on its object; the
// lanes (two of 4 m) and their marks are laid along its local axes:
//   Straight (0)      runs along z
//   Corner (1)        joins the -z edge to the +x edge
//   Intersection (2)  joins all four edges
//   TIntersection (3) joins -x, +x and +z (the -z side is closed)
// Every piece of one type and district shares one mesh, so the city draws in a few instanced calls.
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"
#include "game/core/AreaType.h"

namespace game {

class RoadArt {
public:
    static constexpr float kPieceSize = 16.0f;  // m
    static constexpr float kRoadWidth = 8.0f;   // m, both lanes

    static engine::MeshPtr PieceMesh(int roadType, AreaType area);
    // Adds the piece's visual as a child "Road Visual" of `piece` and returns it.
    static engine::GameObject* AttachRoadPiece(engine::Scene& scene, engine::Transform* piece, int roadType,
                                               AreaType area);
    // A plain ground tile of the district (lots between roads).
    static engine::MeshPtr GroundMesh(AreaType area);
    static engine::GameObject* AttachGround(engine::Scene& scene, engine::Transform* tile, AreaType area);
};

}  // namespace game
