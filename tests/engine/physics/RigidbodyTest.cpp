#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

TEST(Rigidbody, FallsAndRestsOnTheGroundWithItsTransformFollowing) {
    PhysicsFixture f;
    f.Ground();
    Rigidbody* box = f.DynamicBox("Box", Vector3(0.0f, 3.0f, 0.0f));
    f.Steps(10);
    float falling = box->transform().position().y;
    EXPECT_LT(falling, 3.0f);
    EXPECT_LT(box->velocity().y, -1.0f);
    f.Steps(150);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(box->velocity()), 0.0f, 0.05f);
}

TEST(Rigidbody, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    PhysicsFixture f;
    Rigidbody* box = f.DynamicBox("Box", Vector3(0.0f));
    box->SetUseGravity(false);
    f.Steps(1);
    box->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    box->transform().SetPosition(Vector3(10.0f, 5.0f, 0.0f));
    f.Steps(50);  // one second
    EXPECT_NEAR(box->transform().position().x, 11.0f, 0.02f);
    EXPECT_NEAR(box->transform().position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(box->velocity().x, 1.0f, 1e-3f);
}

TEST(Rigidbody, ForceModesChangeVelocityByTheirOwnRules) {
    struct Case {
        ForceMode mode;
        float expectedDv;  // for a push of 10 on a 2 kg body over one 0.02 s step
    } cases[] = {{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                 {ForceMode::Acceleration, 10.0f * 0.02f},
                 {ForceMode::Impulse, 10.0f / 2.0f},
                 {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        PhysicsFixture f;
        Rigidbody* box = f.DynamicBox("Box", Vector3(0.0f), 2.0f);
        box->SetUseGravity(false);
        f.Steps(1);
        box->AddForce(Vector3(10.0f, 0.0f, 0.0f), c.mode);
        f.Steps(1);
        EXPECT_NEAR(box->velocity().x, c.expectedDv, 1e-4f) << int(c.mode);
    }
}

TEST(Rigidbody, DragSlowsItDownAndForcesDoNothingToAKinematicBody) {
    PhysicsFixture f;
    Rigidbody* dragged = f.DynamicBox("Dragged", Vector3(0.0f));
    Rigidbody* still = f.DynamicBox("Kinematic", Vector3(0.0f, 0.0f, 20.0f));
    dragged->SetUseGravity(false);
    dragged->SetDrag(1.0f);
    still->SetIsKinematic(true);
    f.Steps(1);
    dragged->SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
    still->AddForce(Vector3(0.0f, 1000.0f, 0.0f), ForceMode::Impulse);
    f.Steps(50);
    // 1 / (1 + drag dt) per step over one second: about e^-1 of the speed is left.
    EXPECT_NEAR(dragged->velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);
    EXPECT_EQ(still->transform().position(), Vector3(0.0f, 0.0f, 20.0f));
}

TEST(Rigidbody, ExplosionPushesAwayAndUpWithinItsRadiusOnly) {
    PhysicsFixture f;
    Rigidbody* near = f.DynamicBox("Near", Vector3(0.0f));
    Rigidbody* far = f.DynamicBox("Far", Vector3(10.0f, 0.0f, 0.0f));
    near->SetUseGravity(false);
    far->SetUseGravity(false);
    f.Steps(1);
    Vector3 blast(-1.0f, 0.0f, 0.0f);
    near->AddExplosionForce(10.0f, blast, 2.0f, 1.0f, ForceMode::Impulse);
    far->AddExplosionForce(10.0f, blast, 2.0f, 1.0f, ForceMode::Impulse);
    f.Steps(1);
    EXPECT_GT(near->velocity().x, 0.5f);
    EXPECT_GT(near->velocity().y, 0.5f);  // the upward modifier lifts it
    EXPECT_EQ(far->velocity(), Vector3(0.0f));
}

TEST(Rigidbody, CentreOfMassIsTheShapesCentreUntilSet) {
    PhysicsFixture f;
    Rigidbody* box = nullptr;
    {
        Scene::ConstructionScope building(f.scene());
        box = f.DynamicBox("Box", Vector3(0.0f));
        box->GetComponent<BoxCollider>()->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    }
    f.Steps(1);
    EXPECT_NEAR(box->worldCenterOfMass().y, box->transform().position().y + 1.0f, 1e-4f);
    box->SetCenterOfMass(Vector3(0.0f, -0.5f, 0.0f));
    f.Steps(1);
    EXPECT_NEAR(box->worldCenterOfMass().y, box->transform().position().y - 0.5f, 1e-4f);
}

TEST(Rigidbody, AnInactiveBodyLeavesTheWorldAndComesBack) {
    PhysicsFixture f;
    f.Ground();
    Rigidbody* box = f.DynamicBox("Box", Vector3(0.0f, 0.5f, 0.0f));
    f.Steps(5);
    box->gameObject().SetActive(false);
    EXPECT_FALSE(box->inWorld());
    f.Steps(20);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);  // frozen while away
    // A box dropped where it was passes straight through.
    Rigidbody* other = f.DynamicBox("Other", Vector3(0.0f, 3.0f, 0.0f));
    f.Steps(40);
    EXPECT_NEAR(other->transform().position().y, 0.5f, 0.05f);
    other->transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    box->gameObject().SetActive(true);
    f.Steps(100);
    EXPECT_NEAR(other->transform().position().y, 1.5f, 0.1f);  // lands on the returned box
}

}  // namespace

namespace {

// A loose part: a collider on a body's child, detached and given a body of its own, falls on its
// own and stops being part of the old body.
TEST(Rigidbody, ADetachedPartWithItsOwnBodyFallsAlone) {
    PhysicsFixture f;
    f.Ground();
    Rigidbody* car = f.DynamicBox("Car", Vector3(0.0f, 0.5f, 0.0f));
    GameObject* door = f.scene().Create("Door", &car->transform());
    door->transform().SetLocalPosition(Vector3(0.0f, 2.0f, 0.0f));
    door->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f));
    f.Steps(20);
    EXPECT_EQ(door->GetComponent<Collider>()->attachedRigidbody(), car);
    door->transform().SetParent(nullptr);
    auto* own = door->AddComponent<Rigidbody>();
    f.Steps(60);
    EXPECT_EQ(door->GetComponent<Collider>()->attachedRigidbody(), own);
    EXPECT_LT(door->transform().position().y, 2.0f);
    EXPECT_NEAR(car->transform().position().y, 0.5f, 0.05f);
}

}  // namespace

// A body pushed deep into a static slab (a hard landing, a pile-up) comes back out on top
// instead of dropping out through the bottom of the slab.
TEST(Rigidbody, ABodyDeepInsideAStaticSlabIsPushedBackOutOnTop) {
    for (float depth : {0.3f, 0.45f}) {
        PhysicsFixture f;
        f.Ground();
        engine::Rigidbody* rb =
            f.DynamicBox("Box", engine::Vector3(0.0f, 0.25f - depth, 0.0f), 50.0f, engine::Vector3(1.0f, 0.5f, 1.0f));
        f.Steps(150);
        EXPECT_NEAR(rb->transform().position().y, 0.25f, 0.05f) << "box top " << depth << " m under the surface";
    }
}

// Scenery's bounding box is not recomputed every step: one moved by code after it joined the world
// must still be met where it now stands, by bodies landing on it and by rays.
TEST(Rigidbody, SceneryMovedByCodeIsMetWhereItNowStands) {
    PhysicsFixture f;
    GameObject* slab = f.StaticBox("Slab", Vector3(0.0f, -0.5f, 0.0f), Vector3(4.0f, 1.0f, 4.0f));
    f.Steps(5);
    slab->transform().SetPosition(Vector3(50.0f, -0.5f, 0.0f));
    Rigidbody* box = f.DynamicBox("Box", Vector3(50.0f, 2.0f, 0.0f));
    f.Steps(120);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit, 10.0f));
    ASSERT_TRUE(Physics::Raycast(Vector3(51.5f, 5.0f, 1.5f), Vector3(0.0f, -1.0f, 0.0f), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
}

// The physics step looks at scenery only when some scenery transform changed: a wall moved by
// code, alone or with the object it hangs under, in a step where nothing else joined or left the
// world, is met where it now stands after that step.
TEST(Rigidbody, SceneryMovedAloneOrWithItsParentIsMetWhereItNowStands) {
    PhysicsFixture f;
    GameObject* holder = f.scene().Create("Holder");
    GameObject* wall = f.StaticBox("Wall", Vector3(0.0f, 1.0f, 10.0f), Vector3(4.0f, 2.0f, 0.5f));
    wall->transform().SetParent(&holder->transform(), true);
    f.Steps(3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 1.0f, 0.0f), Vec3::forward, hit, 50.0f));
    EXPECT_NEAR(hit.distance, 9.75f, 1e-3f);

    wall->transform().SetPosition(Vector3(0.0f, 1.0f, 20.0f));
    f.Steps(1);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 1.0f, 0.0f), Vec3::forward, hit, 50.0f));
    EXPECT_NEAR(hit.distance, 19.75f, 1e-3f);

    holder->transform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    f.Steps(1);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 1.0f, 0.0f), Vec3::forward, hit, 50.0f));
    EXPECT_NEAR(hit.distance, 29.75f, 1e-3f);
}

// A push given in the frame a body is added (a part shed and thrown at once) is not lost: it
// is given at the body's first step. A body that leaves again before that step takes none.
TEST(Rigidbody, PushesBeforeTheFirstStepAreGivenAtThatStep) {
    PhysicsFixture f;
    Rigidbody* box = f.DynamicBox("Box", Vector3(0.0f, 10.0f, 0.0f), 2.0f);
    box->SetUseGravity(false);
    ASSERT_FALSE(box->inWorld());
    box->AddForce(Vector3(10.0f, 0.0f, 0.0f), ForceMode::Impulse);
    box->AddForce(Vector3(0.0f, 0.0f, 100.0f), ForceMode::Force);  // continuous: one step's worth
    box->AddTorque(Vector3(0.0f, 3.0f, 0.0f), ForceMode::VelocityChange);
    box->AddExplosionForce(50.0f, Vector3(0.0f, 10.0f, -3.0f), 0.0f, 0.0f, ForceMode::Impulse);
    f.Steps(1);
    EXPECT_NEAR(box->velocity().x, 5.0f, 1e-3f);
    EXPECT_NEAR(box->velocity().z, 100.0f / 2.0f * 0.02f + 25.0f, 1e-2f);  // the explosion pushes along +z
    EXPECT_NEAR(box->angularVelocity().y, 3.0f * std::pow(1.0f / (1.0f + 0.05f * 0.02f), 1.0f), 1e-2f);
    f.Steps(1);
    EXPECT_NEAR(box->velocity().x, 5.0f, 1e-3f);  // given once

    Rigidbody* gone = f.DynamicBox("Gone", Vector3(5.0f, 10.0f, 0.0f), 2.0f);
    gone->SetUseGravity(false);
    gone->AddForce(Vector3(10.0f, 0.0f, 0.0f), ForceMode::Impulse);
    gone->gameObject().SetActive(false);
    f.Steps(1);
    gone->gameObject().SetActive(true);
    f.Steps(1);
    EXPECT_NEAR(gone->velocity().x, 0.0f, 1e-4f);
}
