#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/roads/RoadParent.h"
#include "game/scene/GameScene.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
// The road point nearest to `p`, over every district.
Vector3 NearestRoadPoint(game::RoadParent& roads, const Vector3& p) {
    Vector3 best(0.0f);
    float bestDistance = std::numeric_limits<float>::infinity();
    for (game::AreaType area : {game::AreaType::Town, game::AreaType::Suburbs, game::AreaType::Desert})
        for (game::RoadObject* piece : roads.RoadsDependingOnArea(area))
            for (game::RoadPoint* point : piece->roadPoints) {
                Vector3 q = point->transform().position();
                float d = std::hypot(q.x - p.x, q.z - p.z);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = q;
                }
            }
    return best;
}
}  // namespace

// Trees, cacti and signal poles look solid and are: each has a box on the buildings' layer, and
// the player's car driven at one from the nearest road stops against it instead of passing through.
TEST(CityScenery, WhatLooksSolidStopsTheCar) {
    for (const char* kind : {"Tree", "Cactus", "Traffic Signal"}) {
        testing_support::TestWorld world;
        game::RegisterScenes();
        SceneManager::LoadSceneNow(game::kGameSceneIndex);
        world.Frame();  // the car is put on the level's start in the first frame; it is moved from there
        const int layer = LayerMask::NameToLayer("Buildings");
        int solid = 0, all = 0;
        BoxCollider* first = nullptr;
        for (MeshRenderer* renderer : world.scene().FindAll<MeshRenderer>()) {
            GameObject* go = &renderer->gameObject();
            if (go->name() != kind) continue;
            ++all;
            auto* box = go->GetComponent<BoxCollider>();
            if (!box || go->layer() != layer) continue;
            ++solid;
            if (!first) first = box;
        }
        EXPECT_GT(all, 5) << kind;
        EXPECT_EQ(solid, all) << kind;
        ASSERT_NE(first, nullptr) << kind;

        GameObject* car = world.scene().FindObject("Player Car");
        ASSERT_NE(car, nullptr);
        Vector3 thing = first->transform().position();
        Vector3 from = NearestRoadPoint(*game::RoadParent::Instance(), thing);
        Vector3 way = Vector3(thing.x - from.x, 0, thing.z - from.z);
        ASSERT_GT(glm::length(way), 3.0f) << kind;
        way = glm::normalize(way);
        // Back the start off so the car has a run-up of at least 10 m.
        Vector3 start = thing - way * std::max(10.0f, glm::length(Vector3(thing.x - from.x, 0, thing.z - from.z)));
        start.y = car->transform().position().y;
        car->transform().SetPositionAndRotation(start, Quat::LookRotation(way));
        world.RunFor(0.5);
        Input::SetKey(Key::W, true);
        world.RunFor(4.0);
        Input::SetKey(Key::W, false);
        Vector3 at = car->transform().position();
        EXPECT_LT(glm::dot(at - thing, way), -1.0f) << kind << ": the car went through it";
        EXPECT_EQ(world.log().Count("Error"), 0);
    }
}
