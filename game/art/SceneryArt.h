#pragma once
// What stands beside the roads and tells the districts apart: town blocks, suburb houses and
// trees, desert rocks and cacti. Each Attach adds a child visual to `parent` at `localPosition`.
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"
#include "game/core/AreaType.h"

namespace game {

class SceneryArt {
public:
    static constexpr int kBuildingVariants = 4;

    // A town block (variant picks height and colour), or a suburb house in the suburbs, or a
    // low adobe in the desert.
    static engine::GameObject* AttachBuilding(engine::Scene& scene, engine::Transform* parent, AreaType area,
                                              int variant, const engine::Vector3& localPosition,
                                              float yawDegrees = 0.0f);
    static engine::GameObject* AttachTree(engine::Scene& scene, engine::Transform* parent, int variant,
                                          const engine::Vector3& localPosition);
    static engine::GameObject* AttachRock(engine::Scene& scene, engine::Transform* parent, int variant,
                                          const engine::Vector3& localPosition);
    static engine::GameObject* AttachCactus(engine::Scene& scene, engine::Transform* parent, int variant,
                                            const engine::Vector3& localPosition);
    static engine::GameObject* AttachStreetLamp(engine::Scene& scene, engine::Transform* parent,
                                                const engine::Vector3& localPosition);
    // Fills a 16 m lot with the district's buildings and plants (seeded, so a lot always looks the same).
    static void DressLot(engine::Scene& scene, engine::Transform* lot, AreaType area, int seed);

    static engine::MeshPtr BuildingMesh(AreaType area, int variant);
};

}  // namespace game
