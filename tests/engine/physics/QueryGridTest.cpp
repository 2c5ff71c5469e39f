#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

bool Same(const RaycastHit& a, const RaycastHit& b) {
    return a.collider == b.collider && a.distance == b.distance && a.point == b.point && a.normal == b.normal;
}

// A small city: a ground slab, blocks of turned boxes on three layers (some of them triggers,
// one a sphere), and cars of two boxes each that fall onto the ground and roll about, one with
// a trigger riding on it.
struct City {
    PhysicsFixture f;
    std::mt19937 rng{7};
    int layers[3] = {LayerMask::DefineLayer("Grid A"), LayerMask::DefineLayer("Grid B"),
                     LayerMask::DefineLayer("Grid C")};
    std::vector<GameObject*> scenery;
    std::vector<Rigidbody*> cars;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    City() {
        f.Ground(600.0f);
        for (int i = 0; i < 300; ++i) {
            const Vector3 at(Uniform(-120.0f, 120.0f), Uniform(0.0f, 6.0f), Uniform(-120.0f, 120.0f));
            GameObject* box = f.StaticBox("Block " + std::to_string(i), at,
                                          Vector3(Uniform(0.3f, 20.0f), Uniform(0.3f, 12.0f), Uniform(0.3f, 20.0f)));
            box->transform().SetRotation(Quat::Euler(Uniform(-10.0f, 10.0f), Uniform(0.0f, 360.0f), 0.0f));
            box->SetLayer(layers[i % 3]);
            if (i % 17 == 0) box->GetComponent<BoxCollider>()->SetIsTrigger(true);
            scenery.push_back(box);
        }
        GameObject* ball = f.scene().Create("Ball");
        ball->transform().SetPosition(Vector3(10.0f, 2.0f, -30.0f));
        ball->AddComponent<SphereCollider>()->SetRadius(3.0f);
        for (int i = 0; i < 12; ++i) {
            Scene::ConstructionScope building(f.scene());
            Rigidbody* car = f.DynamicBox("Car " + std::to_string(i),
                                          Vector3(Uniform(-100.0f, 100.0f), 3.0f, Uniform(-100.0f, 100.0f)),
                                          i == 0 ? 0.05f : 1200.0f, Vector3(2.0f, 1.0f, 4.0f));
            GameObject* cabin = f.scene().Create("Cabin", &car->transform());
            cabin->transform().SetLocalPosition(Vector3(0.0f, 0.8f, -0.5f));
            cabin->AddComponent<BoxCollider>()->SetSize(Vector3(1.6f, 0.7f, 2.0f));
            car->gameObject().SetLayer(layers[i % 3]);
            // Some fast: Bullet's boxes of them lag where they stand by a step's travel.
            const float speed = i % 4 == 0 ? 45.0f : 15.0f;
            car->SetVelocity(Vector3(Uniform(-speed, speed), 0.0f, Uniform(-speed, speed)));
            cars.push_back(car);
        }
        GameObject* zone = f.scene().Create("Zone", &cars[1]->transform());
        zone->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 8.0f));
        auto* zoneBox = zone->AddComponent<BoxCollider>();
        zoneBox->SetSize(Vector3(6.0f, 3.0f, 10.0f));
        zoneBox->SetIsTrigger(true);
    }

    // Rays and sweeps of every kind through the city: long and short, level, steep and straight
    // down, from outside the blocks and from inside them, on every mask.
    void ExpectSameAnswers(int count) {
        PhysicsWorldImpl& world = f.scene().System<PhysicsWorld>().impl();
        f.scene().System<PhysicsWorld>().Flush();
        const int masks[] = {~0, 1 << layers[0], (1 << layers[1]) | (1 << layers[2]), 1, 0};
        int hits = 0;
        for (int i = 0; i < count; ++i) {
            PhysicsQuery::Ray ray;
            ray.from = Vector3(Uniform(-180.0f, 180.0f), Uniform(-0.5f, 14.0f), Uniform(-180.0f, 180.0f));
            Vector3 dir;
            switch (i % 4) {
                case 0:
                    dir = Vector3(0.0f, -1.0f, 0.0f);
                    break;
                case 1:
                    dir = Vector3(Uniform(-1.0f, 1.0f), 0.0f, Uniform(-1.0f, 1.0f));
                    break;
                case 2:
                    dir = Vector3(i % 8 < 4 ? 1.0f : 0.0f, 0.0f, i % 8 < 4 ? 0.0f : -1.0f);
                    break;
                default:
                    dir = Vector3(Uniform(-1.0f, 1.0f), Uniform(-1.0f, 0.2f), Uniform(-1.0f, 1.0f));
            }
            if (glm::length(dir) < 1e-3f) dir = Vector3(1.0f, 0.0f, 0.0f);
            dir = glm::normalize(dir);
            const float reaches[] = {1.5f, 20.0f, 300.0f, 1e5f};
            const float reach = reaches[(i / 4) % 4];
            ray.to = ray.from + dir * reach;
            ray.layerMask = masks[(i / 16) % 5];
            ray.triggers = i % 3 == 0;
            if (i % 5 == 0) {
                ray.skip = cars[size_t(i) % cars.size()];
                ray.lighterThan = 60.0f;
            }
            RaycastHit fast, reference;
            const bool a = PhysicsQuery::Raycast(world, ray, reach, fast);
            const bool b = PhysicsQuery::RaycastThroughBroadphase(world, ray, reach, reference);
            ASSERT_EQ(a, b) << "ray " << i;
            if (a) {
                ASSERT_TRUE(Same(fast, reference))
                    << "ray " << i << ": " << fast.collider->name() << " at " << fast.distance << ", not "
                    << reference.collider->name() << " at " << reference.distance;
                ++hits;
            }
            if (i % 4 == 1 && reach < 1000.0f) {
                const float radius = Uniform(0.2f, 2.0f);
                const bool c =
                    PhysicsQuery::SphereCast(world, ray.from, ray.to, radius, ray.layerMask, ray.triggers, reach, fast);
                const bool d = PhysicsQuery::SphereCastThroughBroadphase(world, ray.from, ray.to, radius, ray.layerMask,
                                                                         ray.triggers, reach, reference);
                ASSERT_EQ(c, d) << "sweep " << i;
                if (c) {
                    ASSERT_TRUE(Same(fast, reference))
                        << "sweep " << i << ": " << fast.collider->name() << " at " << fast.distance << ", not "
                        << reference.collider->name() << " at " << reference.distance;
                }
            }
        }
        EXPECT_GT(hits, count / 8);  // the rays do meet things
    }
};

// The grid of scenery and the short list of moving things answer every query with the hit
// Bullet's broadphase walk gives: the same collider, distance, point and normal, to the bit,
// while the cars move and when scenery is moved, switched off or put on another layer.
TEST(QueryGrid, AnswersAsBulletsBroadphaseDoes) {
    City city;
    city.ExpectSameAnswers(4000);
    city.f.Steps(40);  // the cars land and roll
    city.ExpectSameAnswers(4000);

    city.scenery[3]->transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    city.scenery[4]->SetActive(false);
    city.scenery[5]->SetLayer(city.layers[0]);
    city.cars[2]->gameObject().SetLayer(city.layers[1]);
    city.f.Steps(1);
    city.ExpectSameAnswers(4000);
    // Moved between steps, before the physics world sees it.
    city.scenery[6]->transform().SetPosition(Vector3(30.0f, 1.0f, 30.0f));
    city.ExpectSameAnswers(2000);
}

}  // namespace

namespace {

// Bullet's box of a car covers where it stood and where it was heading when the step began. A
// car struck from behind in the step goes further: a ray meets it before that box, here in the
// cell before, and the walk must not stop at the trigger it met in that cell first.
TEST(QueryGrid, MeetsACarWhereItStandsNotWhereBulletsBoxIs) {
    PhysicsFixture f;
    f.Ground(200.0f);
    f.StaticBox("Gate", Vector3(0.0f, 1.0f, 15.875f), Vector3(4.0f, 2.0f, 0.15f))
        ->GetComponent<BoxCollider>()
        ->SetIsTrigger(true);
    Rigidbody* car = f.DynamicBox("Car", Vector3(0.0f, 1.0f, 18.2f), 1200.0f, Vector3(2.0f, 1.0f, 4.0f));
    Rigidbody* rammer = f.DynamicBox("Rammer", Vector3(0.0f, 1.0f, 22.15f), 1200.0f, Vector3(2.0f, 1.0f, 4.0f));
    car->SetUseGravity(false);
    rammer->SetUseGravity(false);
    rammer->SetVelocity(Vector3(0.0f, 0.0f, -40.0f));
    f.Steps(1);  // the car is pushed 0.4 m, half a metre past the box Bullet gave it at the start

    PhysicsWorldImpl& world = f.scene().System<PhysicsWorld>().impl();
    PhysicsQuery::Ray ray;
    ray.from = Vector3(0.0f, 1.0f, 2.0f);
    ray.to = Vector3(0.0f, 1.0f, 32.0f);
    ray.triggers = true;
    RaycastHit fast, reference;
    ASSERT_TRUE(PhysicsQuery::RaycastThroughBroadphase(world, ray, 30.0f, reference));
    ASSERT_EQ(reference.collider->name(), "Car");
    ASSERT_LT(reference.distance, 13.8f);  // short of the gate
    ASSERT_TRUE(PhysicsQuery::Raycast(world, ray, 30.0f, fast));
    EXPECT_TRUE(Same(fast, reference)) << fast.collider->name() << " at " << fast.distance;
}

}  // namespace

namespace {

// Scenery with absurd numbers from the data (a wall 1e30 m long, a block placed tens of
// thousands of kilometres out): the grid is still the city's size, no cell number overflows,
// and every query still answers as Bullet's own walk does.
TEST(QueryGrid, AbsurdSceneryIsKeptOutOfTheCellsAndStillFound) {
    City city;
    city.f.StaticBox("Far Block", Vector3(3e7f, 1.0f, -3e7f), Vector3(4.0f));
    city.f.StaticBox("Endless Wall", Vector3(50.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 1e30f));
    city.f.StaticBox("Wide Slab", Vector3(-2e9f, -5.0f, 0.0f), Vector3(4e9f, 1.0f, 8.0f));
    city.f.Steps(1);
    city.ExpectSameAnswers(3000);
}

}  // namespace
