#pragma once
// A small traffic world: GameData on a short level table (Town, Suburbs, Desert), a flat ground,
// a road owner whose pieces and points the test lays out, and civil cars built from the game's
// own template.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/roads/RoadParent.h"
#include "game/scene/GameScene.h"
#include "game/services/NubeloSdk.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "game/traffic/TrafficSettings.h"
#include "game/traffic/Vehicle.h"
#include "support/TestWorld.h"

namespace traffic_testing {

using engine::Vector3;
using game::AreaType;
using game::RoadObject;
using game::RoadPoint;
using game::Vehicle;

// The game scene's city at `level`: the save record, the roads, the player's car, the racers
// when asked, and the walls and traffic. Call on a fresh TestWorld's scene.
inline void BuildCityScene(engine::Scene& scene, int level, bool racers) {
    engine::Scene::ConstructionScope building(scene);
    game::BuildSpine(scene);
    game::GameData::Instance()->SetLevel(level);
    game::BuildCity(scene);
    game::BuildVehicles(scene);
    if (racers) game::BuildRacers(scene);
    game::BuildTraffic(scene);
    // The level's start brings the traffic in (the game flow does it in the full scene).
    if (auto* spawner = scene.FindFirst<game::CivilCarsSpawner>(true)) spawner->Initialize();
}

class TrafficFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::ConstructionScope scope(world.scene());
        data = world.Create("GameData")->AddComponent<game::GameData>();
        data->levelsInfo = {{10, 1, AreaType::Town}, {10, 1, AreaType::Suburbs}, {10, 1, AreaType::Desert}};
        auto* ground = world.Create("Ground");
        ground->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2000.0f, 1.0f, 2000.0f));
        roads = world.Create("Roads")->AddComponent<game::RoadParent>();
    }

    // A piece of `area` centred at `at`; its points are added with Point, in order.
    RoadObject* Piece(AreaType area, const Vector3& at, RoadObject::RoadType type = RoadObject::RoadType::Straight,
                      bool notSpawnable = false) {
        engine::Scene::ConstructionScope scope(world.scene());
        auto* object = world.Create(std::string(game::AreaName(area)) + " piece", &roads->transform());
        object->transform().SetPosition(at);
        auto* piece = object->AddComponent<RoadObject>();
        piece->roadType = type;
        piece->AreaType = area;
        piece->notSpawnable = notSpawnable;
        roads->RoadsDependingOnArea(area).push_back(piece);
        return piece;
    }
    RoadPoint* Point(RoadObject* piece, const Vector3& at, int speed = 5) {
        engine::Scene::ConstructionScope scope(world.scene());
        auto* object = world.Create("Point", &piece->transform());
        object->transform().SetPosition(at);
        auto* point = object->AddComponent<RoadPoint>();
        point->speed = speed;
        piece->Init();
        return point;
    }
    static void Link(RoadPoint* from, std::initializer_list<RoadPoint*> to) {
        for (RoadPoint* p : to) from->connectedPoints.emplace_back(p);
    }
    // A straight Town piece at `at` with a lane along +z: In at z - 6, Out at z + 6.
    std::pair<RoadPoint*, RoadPoint*> Lane(AreaType area, const Vector3& at) {
        RoadObject* piece = Piece(area, at);
        RoadPoint* in = Point(piece, at + Vector3(0.0f, 0.0f, -6.0f));
        RoadPoint* out = Point(piece, at + Vector3(0.0f, 0.0f, 6.0f));
        Link(in, {out});
        return {in, out};
    }

    // A civil car as the spawner makes one: copied from the template, then initialised on `point`
    // (with other driving settings when given).
    Vehicle* Car(RoadPoint* point, AreaType area = AreaType::Town, const game::CivilCarSettings* settings = nullptr) {
        const Vector3 p = point->transform().position();
        engine::GameObject* object =
            world.scene().Instantiate(CivilCar(), Vector3(p.x, Vehicle::kPlacementHeight, p.z), engine::Quat::identity);
        Vehicle* car = object->GetComponent<Vehicle>();
        if (settings) car->settings = *settings;
        car->Initialize(point, area);
        return car;
    }
    static const engine::Prefab& CivilCar() {
        static const engine::Prefab prefab = game::CivilCarPrefab(game::TrafficSettings{});
        return prefab;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(engine::Time::fixedDeltaTime());
    }

    testing_support::TestWorld world;
    game::GameData* data = nullptr;
    game::RoadParent* roads = nullptr;
};

}  // namespace traffic_testing
