#include <cmath>
#include <set>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/PropArt.h"
#include "game/art/RoadArt.h"
#include "game/art/SceneryArt.h"
#include "game/art/SignalLamp.h"
#include "game/roads/CityData.h"
#include "game/roads/CityFootprint.h"
#include "game/roads/RoadParent.h"
#include "game/roads/RoadPoint.h"
#include "game/scene/GameScene.h"

namespace game {

namespace {
// A world cell of the 16 m grid.
std::pair<int, int> Cell(const engine::Vector3& p) {
    return {int(std::lround(p.x / RoadArt::kPieceSize)), int(std::lround(p.z / RoadArt::kPieceSize))};
}
// What stands beside the roads stops cars: each gets a box on the buildings' layer (which the
// racers' sensors do not look at, so they never shy away from the kerbside).
void SolidBox(engine::GameObject& thing, int layer, const engine::Vector3& center, const engine::Vector3& size) {
    thing.SetLayer(layer);
    auto* box = thing.AddComponent<engine::BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
}

// Buildings, rocks and cacti are as big as their meshes; a tree stops a car at its trunk and the
// low part of its crown (a car passes under the rest of the crown's edge).
void MakeSolid(engine::Transform& lot, int layer) {
    for (engine::Transform* child : lot.children()) {
        const std::string& name = child->gameObject().name();
        auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>();
        if (!renderer || !renderer->mesh) continue;
        const engine::Bounds& b = renderer->mesh->bounds();
        if (name == "Building" || name == "Rock" || name == "Cactus")
            SolidBox(child->gameObject(), layer, b.center, b.size());
        else if (name == "Tree")
            SolidBox(child->gameObject(), layer, {0.0f, 1.3f, 0.0f}, {1.4f, 2.6f, 1.4f});
    }
}

// A signal at the kerb before each signalled entry of a crossing, facing the cars it stops and
// showing that entry's go flag.
void AttachSignals(engine::Scene& scene, RoadObject& piece, int layer) {
    const engine::Vector3 pivot = piece.transform().position();
    for (RoadPoint* point : piece.roadPoints) {
        if (point->robotAxis == RoadPoint::StateAxis::None || point->state != RoadPoint::State::In) continue;
        engine::Vector3 offset = point->transform().position() - pivot;
        offset.y = 0.0f;
        // The side the cars come from, and the way they travel into the crossing.
        engine::Vector3 side = std::fabs(offset.x) > std::fabs(offset.z)
                                   ? engine::Vector3(offset.x > 0 ? 1.0f : -1.0f, 0, 0)
                                   : engine::Vector3(0, 0, offset.z > 0 ? 1.0f : -1.0f);
        engine::Vector3 travel = -side;
        engine::Vector3 right = glm::cross(engine::Vec3::up, travel);
        engine::GameObject* holder = scene.Create("Signal", &piece.transform());
        holder->transform().SetPositionAndRotation(pivot + side * 6.8f + right * 5.2f,
                                                   engine::Quat::LookRotation(travel));
        engine::GameObject* signal = PropArt::AttachTrafficSignal(scene, &holder->transform());
        signal->AddComponent<SignalLamp>()->point = point;
        // The pole stands on the pavement corner, where a car that cuts the corner reaches it.
        SolidBox(*signal, layer, {0.0f, 2.3f, 0.0f}, {0.4f, 4.6f, 0.4f});
        for (engine::Transform* lamp : signal->transform().children()) lamp->gameObject().SetLayer(layer);
    }
}

}  // namespace

// The look of the city: a surface for every road piece in its district's style, and ground with
// buildings, gardens or desert between the roads, one ring of lots beyond each district's edge.
void BuildCityArt(engine::Scene& scene) {
    RoadParent* roads = scene.FindFirst<RoadParent>();
    if (!roads) return;
    engine::Scene::ConstructionScope scope(scene);

    const int buildings = engine::LayerMask::DefineLayer("Buildings");
    std::set<std::pair<int, int>> roadCells;
    for (AreaType area : {AreaType::Town, AreaType::Suburbs, AreaType::Desert}) {
        for (RoadObject* piece : roads->RoadsDependingOnArea(area)) {
            engine::GameObject* visual =
                RoadArt::AttachRoadPiece(scene, &piece->transform(), int(piece->roadType), piece->AreaType);
            // The corner's surface is drawn joining the back and right edges; our corner joins front and left.
            if (piece->roadType == RoadObject::RoadType::Corner)
                visual->transform().SetLocalRotation(engine::Quat::Euler(0.0f, 180.0f, 0.0f));
            roadCells.insert(Cell(piece->transform().position()));
            AttachSignals(scene, *piece, buildings);
        }
    }

    // A lot on every cell of the fenced world that has no road, in the look of the district
    // that owns it (the same owner the fences and borders go by).
    const CityData& city = CityData::Shipped();
    const CityFootprint& footprint = CityFootprint::Shipped();
    engine::GameObject* lots = scene.Create("City Lots");
    for (const CityData::District& district : city.districts) {
        int rows = int(district.rows.size());
        int columns = 0;
        for (const std::string& row : district.rows) columns = std::max(columns, int(row.size()));
        for (int r = -1; r <= rows; ++r) {
            for (int c = -1; c <= columns; ++c) {
                engine::Vector3 at = CityData::CellPosition(district, c, r);
                AreaType owner;
                if (!footprint.Owner(at, owner) || owner != district.area) continue;
                if (roadCells.count(Cell(at))) continue;
                engine::GameObject* lot = scene.Create("Lot", &lots->transform());
                lot->transform().SetPosition(at);
                RoadArt::AttachGround(scene, &lot->transform(), district.area);
                bool besideRoad = false;
                for (auto [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
                    besideRoad = besideRoad || roadCells.count(Cell(CityData::CellPosition(district, c + dc, r + dr)));
                if (besideRoad) {
                    SceneryArt::DressLot(scene, &lot->transform(), district.area, (c * 31 + r * 17) & 1023);
                    MakeSolid(lot->transform(), buildings);
                }
            }
        }
    }
}

}  // namespace game
