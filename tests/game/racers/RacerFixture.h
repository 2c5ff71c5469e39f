#pragma once
// A small racer world: GameData on a short level table, a flat ground, racer starts in each
// district, an optional road, and racers built the way the game scene builds them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/racers/RacerBuilder.h"
#include "game/roads/RoadParent.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/CarBuilder.h"
#include "game/vehicles/CarTemplates.h"
#include "support/TestWorld.h"

namespace racer_testing {

using engine::Vector3;
using game::AreaType;
using game::RacerAI;

// A racer whose sensor rays are scripted by name: R1..R4 and L1..L4 (the straight-ahead check
// casts the same ray as L1). Unscripted rays meet nothing.
class ScriptedRacer : public RacerAI {
public:
    std::map<std::string, SensorHit> hits;

protected:
    // Names the ray from its geometry in the racer's own frame, so a script keeps working however
    // the car is turned. The side comes from the origin's x, with exactly 0 counted as left. A ray
    // from x 0.9, z 2 turned 30 degrees is R2, and one from x -0.9, z -2 is L4. On a miss, hit is
    // left untouched.
    bool SensorRay(const Vector3& origin, const Vector3& direction, float, SensorHit& hit) const override {
        const Vector3 local = transform().InverseTransformPoint(origin);
        const Vector3 dir = transform().InverseTransformDirection(direction);
        std::string name = local.x > 0.0f ? "R" : "L";
        const float angle = std::abs(engine::Vec3::SignedAngle(Vector3(0, 0, 1), dir, Vector3(0, 1, 0)));
        // The rear test comes first, because a rear ray would otherwise be named by its angle.
        if (local.z < 0.0f)
            name += "4";
        else if (angle < 1.0f)
            name += "1";
        else if (angle < 60.0f)
            name += "2";
        else
            name += "3";
        auto it = hits.find(name);
        if (it == hits.end()) return false;
        hit = it->second;
        return true;
    }
};

class RacerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::ConstructionScope scope(world.scene());
        data = world.Create("GameData")->AddComponent<game::GameData>();
        data->levelsInfo = {
            {10, 1, AreaType::Town}, {100, 2, AreaType::Town}, {0, 3, AreaType::Suburbs}, {10, 3, AreaType::Desert}};
        auto* ground = world.Create("Ground");
        ground->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2000.0f, 1.0f, 2000.0f));
        // Starts 40 m apart along x, facing +z.
        auto row = [](float z, int n) {
            std::vector<game::Placement> out;
            for (int i = 0; i < n; ++i)
                out.push_back({Vector3(40.0f * float(i), RestHeight(), z), engine::Quat::identity});
            return out;
        };
        game::CivilCarsSpawner::RacerSpawnPositionsTown() = row(0.0f, 4);
        game::CivilCarsSpawner::RacerSpawnPositionsSuburbs() = row(300.0f, 3);
        game::CivilCarsSpawner::RacerSpawnPositionsDesert() = row(600.0f, 2);
        settings.models = {{"Red", {1, 0, 0}, 3}, {"Blue", {0, 0, 1}, 0}};
        settings.cornerGrip = 0.0f;  // full drive between the points unless a test turns cornering on
    }

    static float RestHeight() { return game::CarBuilder::RestHeight(game::CarTemplates::Default().Get("racer")); }

    // T lets a test put in a subclass such as ScriptedRacer. The component has to be on the car
    // before Equip, which writes the settings into it.
    template <class T = RacerAI>
    T* MakeRacer(AreaType area = AreaType::Town, const std::string& name = "Racer") {
        engine::Scene::ConstructionScope scope(world.scene());
        engine::GameObject* root =
            game::CarBuilder::Build(world.scene(), game::CarTemplates::Default().Get("racer"), name);
        T* racer = root->AddComponent<T>();
        game::RacerBuilder::Equip(world.scene(), *racer, settings, area);
        return racer;
    }

    // A road owner with one Town piece; points are placed at world positions.
    game::RoadPoint* Point(const Vector3& at, int speed = 1) {
        engine::Scene::ConstructionScope scope(world.scene());
        // The road owner and its piece are made on the first call and shared by later points.
        if (!roads) {
            roads = world.Create("Roads")->AddComponent<game::RoadParent>();
            piece = world.Create("Piece", &roads->transform())->AddComponent<game::RoadObject>();
        }
        auto* object = world.Create("Point", &piece->transform());
        object->transform().SetPosition(at);
        auto* point = object->AddComponent<game::RoadPoint>();
        point->speed = speed;
        return point;
    }
    // Links run one way; a two-way road needs a second call with the ends swapped.
    void Link(game::RoadPoint* from, std::initializer_list<game::RoadPoint*> to) {
        for (auto* p : to) from->connectedPoints.emplace_back(p);
    }
    // Call this after at least one Point, since piece is null before that. It replaces the Town
    // list, leaving this piece as the only entry.
    void LinkRoads() {
        piece->Init();
        roads->RoadsDependingOnArea(AreaType::Town) = {piece};
    }

    // Each frame lasts exactly one fixed time step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(engine::Time::fixedDeltaTime());
    }

    testing_support::TestWorld world;
    game::GameData* data = nullptr;
    game::RacerSettings settings;
    game::RoadParent* roads = nullptr;
    game::RoadObject* piece = nullptr;
};

}  // namespace racer_testing
