/*
 * Runs wheel colliders through physics steps and checks what they report and how they move the
 * body they carry. The cases before the last build the same Rig, change torque, steering or
 * activity on its wheels between steps, then read ground hits, spin and the body's pose after
 * stepping on. The last one uses no wheel at all: it asks the world's wheel ray directly what a
 * wheel would stand on.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// A 400 kg sled on four wheels over flat ground: 981 N per wheel at rest.
struct Rig {
    PhysicsFixture f;
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};
    Rig() {
        f.Ground();
        Scene::ConstructionScope building(f.scene());
        // At 0.8 the wheel mounts sit at 0.8 - 0.2 = 0.6 m, just the 0.3 m of suspension plus the
        // 0.3 m radius, so the sled starts with its wheels barely touching and sinks onto the
        // springs.
        body = f.DynamicBox("Sled", Vector3(0.0f, 0.8f, 0.0f), 400.0f, Vector3(1.6f, 0.4f, 3.0f));
        int i = 0;
        for (float z : {1.0f, -1.0f})
            for (float x : {-0.7f, 0.7f}) {
                GameObject* w = f.scene().Create("Wheel", &body->transform());
                w->transform().SetLocalPosition(Vector3(x, -0.2f, z));
                auto* wc = w->AddComponent<WheelCollider>();
                wc->radius = 0.3f;
                wc->suspensionDistance = 0.3f;
                wc->suspensionSpring.spring = 20000.0f;
                wc->suspensionSpring.damper = 2000.0f;
                // With z outside and x inside, wheels 0 and 1 are the front pair and 2 and 3 the
                // rear; the steering test relies on this order.
                wheels[size_t(i++)] = wc;
            }
    }
};

TEST(WheelCollider, CarriesItsShareOfTheLoadOnTheSuspension) {
    Rig r;
    r.f.Steps(150);
    for (WheelCollider* w : r.wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.force, 400.0f * 9.81f / 4.0f, 30.0f);
        Vector3 pos;
        Quaternion rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, 0.3f, 0.01f);  // the tyre stands on the ground
    }
    // Springs at 981 N / 20000 N/m = 4.9 cm compression out of 60 cm of reach.
    EXPECT_NEAR(r.body->transform().position().y, 0.2f + 0.6f - 0.049f, 0.01f);
}

TEST(WheelCollider, InTheAirItReportsAZeroNormalAndSpinsFreely) {
    Rig r;
    r.f.Steps(5);
    // Kinematic, the sled hangs at 20 m instead of falling, far beyond the 0.6 m its wheels can
    // reach.
    r.body->SetIsKinematic(true);
    r.body->transform().SetPosition(Vector3(0.0f, 20.0f, 0.0f));
    r.wheels[0]->motorTorque = 100.0f;
    r.f.Steps(10);
    WheelHit hit;
    EXPECT_FALSE(r.wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.normal, Vector3(0.0f));
    // Kinematic bodies do not drive their wheels; a floating one does.
    r.body->SetIsKinematic(false);
    r.body->SetUseGravity(false);
    r.f.Steps(10);
    EXPECT_GT(r.wheels[0]->rpm(), 100.0f);
    r.wheels[0]->motorTorque = 0.0f;
    // Far more than stopping the wheel in one step takes, so the exact zero below shows that
    // braking ends at rest and does not turn the wheel backwards.
    r.wheels[0]->brakeTorque = 1e30f;
    r.f.Steps(1);
    EXPECT_EQ(r.wheels[0]->rpm(), 0.0f);
}

TEST(WheelCollider, DrivesBrakesAndSteers) {
    Rig r;
    // One second to settle on the springs before any torque is applied.
    r.f.Steps(50);
    for (WheelCollider* w : r.wheels) w->motorTorque = 150.0f;
    r.f.Steps(100);
    float speed = r.body->velocity().z;
    EXPECT_GT(speed, 3.0f);
    EXPECT_NEAR(r.body->velocity().x, 0.0f, 0.1f);
    WheelHit hit;
    r.wheels[0]->GetGroundHit(hit);
    EXPECT_NEAR(hit.forwardSlip, 0.0f, 0.05f);  // rolling, not spinning
    // Rolling speed over radius gives rad/s, turned into rpm: 3 m/s is 10 rad/s, about 95 rpm.
    EXPECT_NEAR(r.wheels[0]->rpm(), speed / 0.3f * 60.0f / 6.2831853f, 5.0f);

    r.wheels[0]->steerAngle = r.wheels[1]->steerAngle = 20.0f;
    r.f.Steps(50);
    EXPECT_GT(r.body->transform().eulerAngles().y, 10.0f);  // turned right

    for (WheelCollider* w : r.wheels) {
        w->motorTorque = 0.0f;
        w->brakeTorque = 1e30f;  // locked
        w->steerAngle = 0.0f;
    }
    // Two steps are enough to lock the wheels but leave the sled moving, so there is still slip to
    // measure; the 200 steps after that bring it to a stop.
    r.f.Steps(2);
    r.wheels[2]->GetGroundHit(hit);
    EXPECT_LT(hit.forwardSlip, -0.5f);  // sliding on locked wheels
    r.f.Steps(200);
    EXPECT_LT(glm::length(r.body->velocity()), 0.05f);
}

TEST(WheelCollider, DeactivatedWheelsLeaveTheSimulation) {
    Rig r;
    r.f.Steps(100);
    for (WheelCollider* w : r.wheels) {
        // Set before the wheel is switched off, to check at the end that the setting survives the
        // absence.
        w->motorTorque = 10.0f;
        w->gameObject().SetActive(false);
    }
    r.f.Steps(100);
    WheelHit hit;
    EXPECT_FALSE(r.wheels[0]->GetGroundHit(hit));
    // Half the body's 0.4 m height, with nothing holding it up.
    EXPECT_NEAR(r.body->transform().position().y, 0.2f, 0.02f);  // on its belly
    for (WheelCollider* w : r.wheels) w->gameObject().SetActive(true);
    r.f.Steps(100);
    EXPECT_TRUE(r.wheels[0]->GetGroundHit(hit));
    EXPECT_GT(r.body->transform().position().y, 0.6f);
    EXPECT_EQ(r.wheels[0]->motorTorque, 10.0f);
}

}  // namespace

// A wheel does not climb onto a body as light as a cone: a step that high in one physics step
// would kick the car over. Heavier bodies, another car, it stands on.
TEST(WheelCollider, RollsThroughLightBodiesAndStandsOnHeavyOnes) {
    PhysicsFixture f;
    f.Ground();
    Rigidbody* car = f.DynamicBox("Car", Vector3(0.0f, 5.0f, 0.0f), 1000.0f);
    Rigidbody* under = f.DynamicBox("Under", Vector3(0.0f, 0.25f, 0.0f), 4.0f, Vector3(0.5f));
    f.Steps(1);
    PhysicsWorld& world = f.scene().System<PhysicsWorld>();
    for (float mass : {4.0f, 45.0f, 60.0f, 900.0f}) {
        under->SetMass(mass);
        // Put back after the first step so that its top is at exactly 0.5 m.
        under->transform().SetPosition(Vector3(0.0f, 0.25f, 0.0f));
        // No step runs in this loop, so the new mass and position are flushed to the world before
        // the ray is cast.
        world.Flush();
        RaycastHit hit;
        ASSERT_TRUE(world.WheelRay(Vector3(0.0f, 3.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 5.0f, car, hit));
        // The limit is a twentieth of the car's mass, 50 kg here: the ray passes through 4 and 45
        // kg to the ground and stops on 60 and 900 kg.
        const bool onIt = mass >= 1000.0f * 0.05f;
        EXPECT_EQ(hit.collider->name(), onIt ? "Under" : "Ground") << mass << " kg";
        EXPECT_NEAR(hit.point.y, onIt ? 0.5f : 0.0f, 1e-3f) << mass << " kg";
    }
}
