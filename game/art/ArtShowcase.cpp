#include "game/art/ArtShowcase.h"

#include <cmath>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/art/CarArt.h"
#include "game/art/EffectsArt.h"
#include "game/art/PropArt.h"
#include "game/art/RoadArt.h"
#include "game/art/SceneryArt.h"

namespace game {

using engine::GameObject;
namespace Quat = engine::Quat;
using engine::Vector3;

namespace {

GameObject* Car(engine::Scene& scene, engine::Transform* parent, CarArt::Kind kind, int index, const Vector3& at,
                float yaw) {
    GameObject* root = scene.Create("Showcase Car", parent);
    root->transform().SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
    CarArt::AttachModel(scene, &root->transform(), kind, index);
    return root;
}

}  // namespace

GameObject* ArtShowcase::Build(engine::Scene& scene) {
    GameObject* stage = scene.Create("Art Showcase");
    engine::Transform* st = &stage->transform();
    const float P = RoadArt::kPieceSize;
    // Each district is two rows of pieces along +z: the centre road (a straight, then a
    // crossing), a corner and a T beside it, and lots with the district's buildings.
    // The desert nearest the start, the town's skyline at the far end where the view is widest.
    const AreaType areas[3] = {AreaType::Desert, AreaType::Suburbs, AreaType::Town};
    // Open ground round the stage, and the desert road coming in from behind the start.
    GameObject* ground = scene.Create("Showcase Ground", st);
    ground->transform().SetLocalPosition({0, -0.05f, 40.0f});
    ground->transform().SetLocalScale({20.0f, 1.0f, 20.0f});
    RoadArt::AttachGround(scene, &ground->transform(), AreaType::Desert);
    for (int i = -3; i <= 3; ++i) {
        GameObject* piece = scene.Create(i == 0 ? "Road Piece" : "Lot", st);
        piece->transform().SetLocalPosition({float(i) * P, 0, -P});
        if (i == 0)
            RoadArt::AttachRoadPiece(scene, &piece->transform(), 0, AreaType::Desert);
        else {
            RoadArt::AttachGround(scene, &piece->transform(), AreaType::Desert);
            SceneryArt::DressLot(scene, &piece->transform(), AreaType::Desert, 7 + i);
        }
    }
    int seed = 0;
    for (int d = 0; d < 3; ++d) {
        AreaType area = areas[d];
        float z0 = float(d) * 2.0f * P;
        struct Tile {
            float x, z;
            int type;  // -1 for a lot
            float yaw;
        };
        const Tile tiles[] = {
            {0, z0, 0, 0},        {0, z0 + P, 2, 0},       {P, z0, 1, 270},    {P, z0 + P, 0, 90},
            {-P, z0 + P, 3, 180}, {-P, z0, -1, 0},         {2 * P, z0, -1, 0}, {2 * P, z0 + P, 3, 270},
            {-2 * P, z0, -1, 0},  {-2 * P, z0 + P, -1, 0}, {3 * P, z0, -1, 0}, {3 * P, z0 + P, -1, 0},
            {-3 * P, z0, -1, 0},  {-3 * P, z0 + P, -1, 0},
        };
        for (const Tile& t : tiles) {
            GameObject* piece = scene.Create(t.type < 0 ? "Lot" : "Road Piece", st);
            piece->transform().SetLocalPosition({t.x, 0, t.z});
            piece->transform().SetLocalRotation(Quat::Euler(0, t.yaw, 0));
            if (t.type < 0) {
                RoadArt::AttachGround(scene, &piece->transform(), area);
                SceneryArt::DressLot(scene, &piece->transform(), area, seed++);
            } else {
                RoadArt::AttachRoadPiece(scene, &piece->transform(), t.type, area);
            }
        }
        // Street furniture of the district on the verge of the centre road.
        if (area == AreaType::Town) {
            SceneryArt::AttachStreetLamp(scene, st, {-5.2f, 0, z0 - 2});
            SceneryArt::AttachStreetLamp(scene, st, {5.2f, 0, z0 + 4});
        } else if (area == AreaType::Suburbs) {
            SceneryArt::AttachTree(scene, st, d, {-6.0f, 0, z0 - 3});
            SceneryArt::AttachTree(scene, st, d + 1, {6.2f, 0, z0 + 3});
        } else {
            SceneryArt::AttachCactus(scene, st, d, {-6.0f, 0, z0 - 2});
            SceneryArt::AttachRock(scene, st, d, {6.5f, 0, z0 + 5});
        }
        // Signals at the corners of the crossing: red for the cross street, green along the road.
        for (int c = 0; c < 2; ++c) {
            GameObject* holder = scene.Create("Signal", st);
            holder->transform().SetLocalPosition({c ? 5.2f : -5.2f, 0, z0 + P + (c ? 5.2f : -5.2f)});
            holder->transform().SetLocalRotation(Quat::Euler(0, c ? 180.0f : 0.0f, 0));
            GameObject* signal = PropArt::AttachTrafficSignal(scene, &holder->transform());
            PropArt::SetSignalLight(signal, d == 1 ? PropArt::SignalLight::Amber : PropArt::SignalLight::Green);
        }
        // The wall into the next district.
        if (d > 0) {
            GameObject* wall = scene.Create("Area Wall", st);
            wall->transform().SetLocalPosition({0, 0, z0 - P * 0.5f + 0.5f});
            PropArt::AttachAreaWall(scene, &wall->transform(), RoadArt::kRoadWidth);
        }
    }

    // The player's car in the right lane, with the other garage models beside and behind it.
    GameObject* player = scene.Create("Player Car", st);
    player->SetTag("Player");
    player->transform().SetPosition({2.0f, 0, 0});
    CarArt::AttachPlayerModel(scene, &player->transform(), 0);
    Car(scene, st, CarArt::Kind::Player, 1, {-2.0f, 0, 3.0f}, 0);
    Car(scene, st, CarArt::Kind::Player, 2, {-2.2f, 0, -5.0f}, 0);

    // Racers ahead, civil cars further on.
    Car(scene, st, CarArt::Kind::Racer, 0, {2.0f, 0, 10.0f}, -8);
    Car(scene, st, CarArt::Kind::Racer, 1, {-2.0f, 0, 16.0f}, 10);
    Car(scene, st, CarArt::Kind::Racer, 2, {5.0f, 0, 16.5f}, 90);
    GameObject* battered = Car(scene, st, CarArt::Kind::Racer, 3, {2.0f, 0, 23.0f}, 0);
    // One racer already took a few hits: its damage shape at 60 %.
    if (auto* body = battered->GetComponentInChildren<engine::SkinnedMeshRenderer>())
        body->SetBlendShapeWeight(0, 60.0f);
    Car(scene, st, CarArt::Kind::Civil, 0, {-2.0f, 0, 36.0f}, 180);
    Car(scene, st, CarArt::Kind::Civil, 1, {2.0f, 0, 44.0f}, 0);
    Car(scene, st, CarArt::Kind::Civil, 2, {-2.0f, 0, 66.0f}, 180);

    // Cones dropped behind the lead racer.
    for (int i = 0; i < 4; ++i) {
        GameObject* cone = scene.Create("Cone", st);
        cone->transform().SetPositionAndRotation({0.8f + 0.9f * float(i % 2), 0, 28.0f + 1.3f * float(i)},
                                                 Quat::Euler(0, float(i) * 25, 0));
        PropArt::AttachCone(scene, &cone->transform());
    }

    // The arrow over the player's car points at the nearest racer.
    GameObject* arrow = scene.Create("Direction Arrow", &player->transform());
    arrow->transform().SetLocalPosition({0, 2.6f, 0.6f});
    PropArt::AttachDirectionArrow(scene, &arrow->transform());

    // A skid mark and smoke from the player's last slide.
    for (float side : {-0.8f, 0.8f}) {
        GameObject* trail = scene.Instantiate(EffectsArt::SkidTrailPrefab(), st);
        auto* t = trail->GetComponent<engine::TrailRenderer>();
        t->emitting = false;
        for (int i = 0; i <= 12; ++i) {
            float z = -9.0f + float(i) * 0.65f;
            float x = 2.0f + side + 0.9f * std::sin(float(i) * 0.25f) - 0.9f * std::sin(12 * 0.25f);
            t->AddPosition({x, 0, z - 1.5f});
        }
    }
    engine::ParticleSystem* smoke = EffectsArt::AttachTyreSmoke(scene, &player->transform());
    smoke->transform().SetLocalPosition({0.8f, 0.1f, -1.5f});
    smoke->loop = true;
    smoke->rateOverTime = 10.0f;
    smoke->playOnAwake = true;
    return player;
}

}  // namespace game
