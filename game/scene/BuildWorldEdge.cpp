// The closed world: fences round the edge of the map, walls where two districts meet (open only
// where an area wall stands), and the ground beyond the fences, all placed from the city's
// footprint so what a car hits and what the footprint says can never disagree.
#include <cmath>
#include <set>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/EdgeArt.h"
#include "game/roads/CityFootprint.h"
#include "game/scene/GameScene.h"

namespace game {

namespace {

// How far the ground beyond the fences reaches (past the camera's far plane, so the sky never
// shows under the horizon's fog).
constexpr float kSkirtReach = 600.0f;     // m
constexpr float kColliderHeight = 60.0f;  // m of solid wall, most of it unseen above the fence
constexpr float kSkirtHeight = -0.02f;    // m: just under the lots, so the two never fight

std::pair<int, int> Corner(const engine::Vector3& p) {
    return {int(std::lround(p.x)), int(std::lround(p.z))};
}

}  // namespace

void BuildWorldEdge(engine::Scene& scene) {
    engine::Scene::ConstructionScope scope(scene);
    const CityFootprint& footprint = CityFootprint::Shipped();
    // On the buildings' layer: cars stop at them, the racers' sensors never shy from them, and the
    // chase camera fades the pieces that stand between it and the car.
    const int layer = engine::LayerMask::DefineLayer("Buildings");
    constexpr float thick = CityFootprint::kFenceThickness;
    constexpr float piece = CityFootprint::kCellSize;

    engine::GameObject* edge = scene.Create("World Edge");
    engine::GameObject* skirt = scene.Create("World Skirt", &edge->transform());
    skirt->AddComponent<engine::MeshRenderer>(EdgeArt::SkirtMesh(footprint.Skirt(kSkirtReach), kSkirtHeight))
        ->SetStatic(true);

    std::set<std::pair<int, int>> posts;
    for (const CityFootprint::Fence& run : footprint.Fences()) {
        const float length = run.length();
        engine::GameObject* wall = scene.Create(run.border ? "District Border" : "World Fence", &edge->transform());
        wall->SetLayer(layer);
        // Local +z faces the world (or the border's inside district), local x runs along the fence.
        wall->transform().SetPositionAndRotation((run.from + run.to) * 0.5f, engine::Quat::LookRotation(run.inward));
        // One solid box a run, past its ends by half its thickness so runs close their corners.
        auto* box = wall->AddComponent<engine::BoxCollider>();
        // Far taller than it looks: a wrecked racer thrown high by its explosion still meets it.
        box->SetSize(engine::Vector3(length + thick, kColliderHeight, thick));
        box->SetCenter(engine::Vector3(0.0f, kColliderHeight / 2.0f, 0.0f));

        const int pieces = std::max(1, int(std::lround(length / piece)));
        for (int k = 0; k < pieces; ++k) {
            engine::GameObject* visual = scene.Create(run.border ? "Border" : "Fence", &wall->transform());
            visual->SetLayer(layer);
            visual->transform().SetLocalPosition(engine::Vector3(-length / 2 + piece * (float(k) + 0.5f), 0.0f, 0.0f));
            const engine::Vector3 at = visual->transform().position();
            const int variant = (CityFootprint::CellIndex(at.x) + CityFootprint::CellIndex(at.z)) & 1;
            visual
                ->AddComponent<engine::MeshRenderer>(run.border ? EdgeArt::BorderMesh()
                                                                : EdgeArt::FenceMesh(run.inside, variant))
                ->SetStatic(true);
        }
        // A pillar where the run ends: at its corners, beside a gate, where one look meets another.
        for (const engine::Vector3& end : {run.from, run.to}) {
            if (!posts.insert(Corner(end)).second) continue;
            engine::GameObject* post = scene.Create("Fence Post", &wall->transform());
            post->SetLayer(layer);
            post->transform().SetPositionAndRotation(end, wall->transform().rotation());
            post->AddComponent<engine::MeshRenderer>(EdgeArt::PostMesh(run.inside, run.border))->SetStatic(true);
        }
    }
}

}  // namespace game
