/*
 * Checks layer names and masks, ray and sphere queries against boxes and meshes, and the recorder
 * that listens to the physics world. Scenes are built with PhysicsFixture, with Range as a shared
 * pair of boxes in a row, and are then queried through the static Physics calls. Expected
 * distances come from plain geometry, mostly 1 m cubes whose faces lie 0.5 m from their centres.
 * Several tests change an object and query again with no step between, so such changes must show
 * at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

TEST(LayerMask, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("No Such Layer"), -1);
    int cones = LayerMask::DefineLayer("Query Cones");
    // Newly defined layers are numbered from 8 up, clear of the lower built-in ones.
    EXPECT_GE(cones, 8);
    EXPECT_EQ(LayerMask::DefineLayer("Query Cones"), cones);  // defined once
    EXPECT_EQ(LayerMask::LayerToName(cones), "Query Cones");
    // A name that is not defined adds no bit, so only bit 0 and the cones' bit are set.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Query Cones", "Unknown"}), 1 | (1 << cones));
    // A mask has 32 bits, so 31 is the last layer that fits.
    EXPECT_THROW(LayerMask::SetLayerName(32, "x"), std::out_of_range);
}

// A ray along +z meets "Near" (layer Query Near) at z 5 and "Far" (Default) at z 10.
struct Range {
    PhysicsFixture f;
    // Each Range defines the layer anew; this works because defining a known name returns its
    // existing number.
    int nearLayer = LayerMask::DefineLayer("Query Near");
    GameObject* nearBox;
    GameObject* farBox;
    Range() {
        nearBox = f.StaticBox("Near", Vector3(0.0f, 0.0f, 5.0f));
        nearBox->SetLayer(nearLayer);
        farBox = f.StaticBox("Far", Vector3(0.0f, 0.0f, 10.0f));
        f.Steps(1);
    }
};

TEST(Physics, RaycastFindsTheNearestColliderOnItsMask) {
    Range r;
    RaycastHit hit;
    // The direction has length 2 and must be normalized: the distance is 4.5, the near face at 5 -
    // 0.5, not 2.25.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0.0f, 0.0f, 2.0f), hit));
    EXPECT_EQ(hit.collider->name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // The inverted mask leaves out only the near box's layer, so the ray goes through that box to
    // the one behind.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vec3::forward, hit, 100.0f, ~(1 << r.nearLayer)));
    EXPECT_EQ(hit.collider->name(), "Far");
    // An empty mask matches no layer, so even a ray aimed straight at both boxes misses.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), Vec3::forward, hit, 100.0f, 0));
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), Vec3::forward, 4.0f));  // too short
}

// The wheels stand on these rays: against boxes, large or turned, they are exact to the
// millimetre, and a ray that starts inside a box does not see it.
TEST(Physics, RaysMeetBoxesExactly) {
    PhysicsFixture f;
    f.Ground(2000.0f);  // top at y = 0
    GameObject* ramp = f.StaticBox("Ramp", Vector3(50.0f, 0.0f, 0.0f), Vector3(10.0f, 2.0f, 10.0f));
    // The turn is set after the collider was added and no step follows, so the rays must already
    // see the turned box.
    ramp->transform().SetRotation(Quat::Euler(0.0f, 0.0f, 30.0f));
    struct Case {
        Vector3 origin, direction;
        bool hits;
        float distance;
        Vector3 normal;
    };
    // The turned box is 2 m high and centred at y 0. Straight above its centre the top face is at
    // 1 / cos 30°, about 1.155, so a ray from y 10 travels about 8.845. The face's normal is (-sin
    // 30°, cos 30°).
    const float up30 = std::cos(glm::radians(30.0f));
    // The slanted ray drops 0.8 m per metre travelled, so from y 3 it needs 3 / 0.8 = 3.75. The
    // slab reaches 1000 m from the origin along x and z, which puts 900 on it and -1200 off it.
    const Case cases[] = {
        {{900.0f, 0.5f, -900.0f}, {0, -1, 0}, true, 0.5f, {0, 1, 0}},                     // far out on a large slab
        {{0.0f, 3.0f, 0.0f}, {0.6f, -0.8f, 0}, true, 3.75f, {0, 1, 0}},                   // slanted
        {{0.0f, -0.2f, 0.0f}, {0, -1, 0}, false, 0.0f, {0, 0, 0}},                        // from inside the slab
        {{-1200.0f, 1.0f, 0.0f}, {0, -1, 0}, false, 0.0f, {0, 0, 0}},                     // beyond its edge
        {{50.0f, 10.0f, 0.0f}, {0, -1, 0}, true, 10.0f - 1.0f / up30, {-0.5f, up30, 0}},  // turned box
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool hits = Physics::Raycast(c.origin, c.direction, hit, 50.0f);
        ASSERT_EQ(hits, c.hits) << "from " << c.origin.x << "," << c.origin.y;
        // The distance and normal in the rows that miss are only fillers and are not compared.
        if (!hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << "from " << c.origin.x << "," << c.origin.y;
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-3f);
        // The hit point is worked out again from the ray, so point and distance must agree with
        // each other.
        EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.direction) * c.distance), 0.0f, 1e-3f);
    }
}

TEST(Physics, RaycastSkipsInactiveObjectsAndTriggersUnlessAsked) {
    Range r;
    RaycastHit hit;
    r.nearBox->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "Far");
    // The box is made active again before it becomes a trigger; otherwise the next miss could
    // still be due to its being inactive.
    r.nearBox->SetActive(true);
    r.nearBox->GetComponent<Collider>()->SetIsTrigger(true);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "Far");
    // Same scene, same ray: only the last argument changes, and the nearer trigger is now
    // reported.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vec3::forward, hit, 100.0f, LayerMask::kEverything,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "Near");
}

TEST(Physics, RaycastHitsTheRightColliderOfABody) {
    PhysicsFixture f;
    int bodyLayer = LayerMask::DefineLayer("Query Body");
    Rigidbody* car = f.DynamicBox("Car", Vector3(0.0f, 0.0f, 5.0f));
    car->SetUseGravity(false);
    car->gameObject().SetLayer(bodyLayer);
    // The bumper has no Rigidbody of its own and belongs to the car's body through its parent. It
    // ends up at x 3, z 5, clear of the hull, which spans x -0.5 to 0.5.
    GameObject* bumper = f.scene().Create("Bumper", &car->transform());
    bumper->AddComponent<BoxCollider>();
    bumper->transform().SetLocalPosition(Vector3(3.0f, 0.0f, 0.0f));
    f.Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(3.0f, 0.0f, 0.0f), Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "Bumper");
    // The collider is the part that was struck, while the rigidbody is the parent's that moves it.
    EXPECT_EQ(hit.rigidbody(), car);
    // The bumper is on Default, the hull on its own layer.
    EXPECT_FALSE(Physics::Raycast(Vector3(3.0f, 0.0f, 0.0f), Vec3::forward, hit, 100.0f, 1 << bodyLayer));
    // Masks are matched per collider: the hull answers to the car's layer although the bumper of
    // the same body does not.
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f), Vec3::forward, hit, 100.0f, 1 << bodyLayer));
}

TEST(Physics, SphereCastCatchesWhatARayPassesBy) {
    PhysicsFixture f;
    // The post spans x 0.7 to 1.7. A ray along x 0 misses it, but a sphere of radius 1 overlaps it
    // by 0.3 m.
    f.StaticBox("Post", Vector3(1.2f, 0.0f, 5.0f));
    f.Steps(1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), Vec3::forward, hit, 10.0f));
    ASSERT_TRUE(Physics::SphereCast(Vector3(0.0f), 1.0f, Vec3::forward, hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "Post");
    // The sphere touches the post's front edge when its centre is at about z 3.79: 4.5 - sqrt(1 -
    // 0.7 * 0.7).
    EXPECT_LT(hit.distance, 5.0f);
    EXPECT_FALSE(Physics::SphereCast(Vector3(0.0f), 1.0f, Vec3::forward, hit, 10.0f, 0));
}

TEST(MeshCollider, RaysHitItsTrianglesAndBadMeshesAreRefused) {
    PhysicsFixture f;
    GameObject* ramp = f.scene().Create("Ramp");
    auto* mesh = ramp->AddComponent<MeshCollider>();
    // Two triangles form a slope from y 0 at z -5 to y 2 at z 5, so its height at z 0 is 1. They
    // share the edge from vertex 0 to vertex 2, and the ray below comes down exactly on it, so a
    // gap along the seam would show as a miss.
    mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 2, 5}, {-5, 2, 5}}, {0, 2, 1, 0, 3, 2});
    f.Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), Vec3::down, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    // Two indices do not make a triangle; in the next call index 3 points past the single vertex.
    EXPECT_THROW(mesh->SetMesh({{0, 0, 0}}, {0, 0}), std::invalid_argument);
    EXPECT_THROW(mesh->SetMesh({{0, 0, 0}}, {0, 0, 3}), std::invalid_argument);
    // A refused mesh leaves the old one in place.
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), Vec3::down, hit));
}

// What a benchmark's recorder hears: each query with its ray and result, each Bullet step, and
// nothing once it is taken off; the queries answer as they do without it.
TEST(PhysicsWorld, ARecorderHearsEveryQueryWithItsResultAndEveryBulletStep) {
    // Keeps counts plus the end of the last ray and the distance of the last ray that hit. A miss
    // leaves distance as it was, and sweeps add to hits but not to distance.
    struct Tape : PhysicsWorld::Recorder {
        int rays = 0, sweeps = 0, hits = 0, before = 0, after = 0, begun = 0;
        Vector3 to{0.0f};
        float distance = -1.0f;
        void BeginQuery() override { ++begun; }
        void Ray(const Vector3&, const Vector3& end, int, bool, const Rigidbody*, float,
                 const RaycastHit* hit) override {
            ++rays;
            to = end;
            if (hit) {
                ++hits;
                distance = hit->distance;
            }
        }
        void Sweep(const Vector3&, const Vector3&, float, int, bool, const RaycastHit* hit) override {
            ++sweeps;
            hits += hit ? 1 : 0;
        }
        void BeforeBulletStep(PhysicsWorld&, float) override { ++before; }
        void AfterBulletStep(PhysicsWorld&) override { ++after; }
    };
    PhysicsFixture f;
    f.Ground();
    PhysicsWorld& world = f.scene().System<PhysicsWorld>();
    Tape tape;
    // The world is given the address of a local that is destroyed before the fixture, so the
    // recorder has to be taken off before the test ends.
    world.SetRecorder(&tape);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -2.0f, 0.0f), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(tape.distance, 5.0f, 1e-4f);
    // Starting at y 5 with a reach of 10, the ray ends at 5 - 10 = -5. Using the direction of
    // length 2 unscaled would put the end at -15.
    EXPECT_NEAR(tape.to.y, -5.0f, 1e-4f);  // the ray as Bullet sees it: unit direction, full reach
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vec3::up, hit, 10.0f));
    EXPECT_TRUE(Physics::SphereCast(Vector3(0.0f, 5.0f, 0.0f), 0.5f, Vec3::down, hit, 10.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f), hit, 10.0f));  // asks Bullet nothing
    f.Steps(2);
    EXPECT_EQ(tape.rays, 2);
    EXPECT_EQ(tape.sweeps, 1);
    EXPECT_EQ(tape.hits, 2);
    // All four queries begin, but the one with a zero direction gets no further, which leaves two
    // rays and one sweep. The two hits are the downward ray and the sphere.
    EXPECT_EQ(tape.begun, 4);
    EXPECT_EQ(tape.before, 2);
    EXPECT_EQ(tape.after, 2);
    world.SetRecorder(nullptr);
    // The query still finds the ground with no recorder, and the counts checked below must stay
    // where they were.
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vec3::down, hit, 10.0f));
    f.Steps(1);
    EXPECT_EQ(tape.rays, 2);
    EXPECT_EQ(tape.after, 2);
}

}  // namespace
