/*
 * Checks the car's drive model on a flat ground, first through single calls of Move and then
 * through whole drives. CarTestGround builds one car and runs 25 fixed steps before a test body
 * begins, so Start has already run and the car stands on its springs. Many CarController tests set
 * a field or a velocity, call Move directly and read the result at once, with no physics step
 * between. The others, and the CarDriving tests, hand Drive a function that InputDriver calls in
 * each fixed step while Steps advances the world. That function stays in force until the next
 * Drive replaces it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/Physics.h"
#include "tests/game/vehicles/CarTestGround.h"

using namespace engine;
using carchase_test::CarTestGround;
using game::CarController;
using game::CarDriveType;

namespace {

// The sum hides how the torque is shared out; the drive type test checks the split wheel by wheel.
float TotalMotorTorque(const CarTestGround& g) {
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i) sum += g.Wheel(i).motorTorque;
    return sum;
}

TEST(CarController, StartSetsTheHandbrakeToTheLargestFloatAndTheStartingTorque) {
    CarTestGround g;
    EXPECT_EQ(g.car->m_MaxHandbrakeTorque, std::numeric_limits<float>::max());
    EXPECT_EQ(g.car->m_Rigidbody, g.body);
    EXPECT_EQ(g.body->centerOfMass(), g.settings.m_CentreOfMassOffset);
}

TEST(CarController, RacerFormDrivesWithFullThrottleAndNoBrake) {
    CarTestGround g;
    // Read before Move, so the expectation rests on the torque the call started from.
    float torque = g.car->m_CurrentTorque;
    // The arguments are steering, throttle, footbrake and handbrake. The racer form passes one
    // value as both throttle and footbrake, so +1 has to count as full throttle and no brake.
    g.car->Move(0.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(g.car->AccelInput(), 1.0f);
    EXPECT_EQ(g.car->BrakeInput(), 0.0f);
    EXPECT_FLOAT_EQ(TotalMotorTorque(g), 2.0f * torque);  // four-wheel drive: twice the current torque
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.Wheel(i).brakeTorque, 0.0f);
}

TEST(CarController, DriveTypesPutHalfTheTorqueOnEachDrivenWheel) {
    struct Case {
        CarDriveType type;
        bool driven[4];
    } cases[] = {{CarDriveType::FrontWheelDrive, {true, true, false, false}},
                 {CarDriveType::RearWheelDrive, {false, false, true, true}},
                 {CarDriveType::FourWheelDrive, {true, true, true, true}}};
    for (const Case& c : cases) {
        // A fresh car for each drive type, so no torque is left on a wheel from the case before.
        CarTestGround g;
        g.car->m_CarDriveType = c.type;
        float torque = g.car->m_CurrentTorque;
        // With a current torque of 1000, half throttle puts 0.5 * 1000 / 2 = 250 on each driven
        // wheel. Four-wheel drive therefore gets twice the total of the two-wheel types.
        g.car->Move(0.0f, 0.5f, 0.0f, 0.0f);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(g.Wheel(i).motorTorque, c.driven[i] ? 0.5f * torque / 2.0f : 0.0f)
                << int(c.type) << " wheel " << i;
    }
}

TEST(CarController, ReversingRacerBelowFiveMphReversesAboveItBrakes) {
    CarTestGround g;
    // The inputs lie outside -1..1 and are clamped: -3 becomes throttle 0 and brake 1. At a
    // standstill that brake input drives backwards, so the wheels get negative motor torque and no
    // brake torque.
    g.car->Move(0.3f, -3.0f, -3.0f, 0.0f);  // standing still
    EXPECT_EQ(g.car->AccelInput(), 0.0f);
    EXPECT_EQ(g.car->BrakeInput(), 1.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.Wheel(i).motorTorque, -g.car->m_ReverseTorque) << i;
        EXPECT_EQ(g.Wheel(i).brakeTorque, 0.0f) << i;
    }
    g.body->SetVelocity(g.root->transform().forward() * 5.0f);  // 11 mph, forwards
    g.car->Move(0.3f, -3.0f, -3.0f, 0.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.Wheel(i).brakeTorque, g.car->m_BrakeTorque) << i;
}

TEST(CarController, CoastingReleasesTheBrakesButTheHandbrakeHoldsTheRear) {
    CarTestGround g;
    g.body->SetVelocity(g.root->transform().forward() * 10.0f);
    // Puts brake torque on the wheels first, so that the next call has something to release.
    g.car->Move(0.0f, -1.0f, -1.0f, 0.0f);  // braking
    g.car->Move(0.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.Wheel(i).brakeTorque, 0.0f) << i;
    g.car->Move(0.0f, 0.0f, 0.0f, 1.0f);
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear. A handbrake input of 1 passes the
    // largest float through unchanged, which is why exact comparison works.
    EXPECT_EQ(g.Wheel(0).brakeTorque, 0.0f);
    EXPECT_EQ(g.Wheel(1).brakeTorque, 0.0f);
    EXPECT_EQ(g.Wheel(2).brakeTorque, std::numeric_limits<float>::max());
    EXPECT_EQ(g.Wheel(3).brakeTorque, std::numeric_limits<float>::max());
}

TEST(CarController, AHandbrakeLetGoBelowFiveMphDoesNotHoldTheCarForGood) {
    CarTestGround g;
    g.Drive([](CarController& c) { c.Move(0.0f, 0.0f, 0.0f, 1.0f); });
    g.Steps(10);
    ASSERT_LT(g.SpeedMph(), 5.0f);
    g.Drive([](CarController& c) { c.Move(0.0f, 1.0f, 1.0f, 0.0f); });
    // A single step calls the new input once, and that one Move must already clear the rear brakes
    // although the car is below five mph.
    g.Steps(1);
    EXPECT_EQ(g.Wheel(2).brakeTorque, 0.0f);
    EXPECT_EQ(g.Wheel(3).brakeTorque, 0.0f);
    g.Steps(100);
    EXPECT_GT(g.SpeedMph(), 20.0f);
}

// Steer helper: the velocity turns with the heading, unless a wheel is off the ground or the
// heading jumped by 10 degrees or more.
TEST(CarController, SteerHelperTurnsTheVelocityWithSmallHeadingChangesOnly) {
    struct Case {
        // The limit is strict: 9.9 still turns the velocity and 10 does not. 359 is what a heading
        // crossing 0/360 looks like; it is taken as a jump, not as one degree.
        float oldMinusHeading;  // m_OldRotation - heading before the call
        bool rotates;
    } cases[] = {{-5.0f, true}, {9.9f, true}, {-10.0f, false}, {10.0f, false}, {359.0f, false}};
    for (const Case& c : cases) {
        CarTestGround g;
        float heading = g.root->transform().eulerAngles().y;
        g.car->m_OldRotation = heading + c.oldMinusHeading;
        // Full help, so the velocity turns by the whole heading change: an old rotation 5 degrees
        // below the heading turns it by +5.
        g.car->m_SteerHelper = 1.0f;
        g.body->SetVelocity(Vector3(0.0f, 0.0f, 2.0f));  // slow: no speed cap, no brakes
        g.car->Move(0.0f, 0.0f, 0.0f, 0.0f);
        float turned = Vec3::SignedAngle(Vector3(0.0f, 0.0f, 1.0f), g.body->velocity(), Vec3::up);
        if (c.rotates)
            EXPECT_NEAR(turned, -c.oldMinusHeading, 0.05f) << c.oldMinusHeading;
        else
            EXPECT_NEAR(turned, 0.0f, 0.05f) << c.oldMinusHeading;
        // The old rotation is brought up to date even when the jump was too big to follow, so the
        // next call measures from the present heading.
        EXPECT_FLOAT_EQ(g.car->m_OldRotation, heading);
    }
}

TEST(CarController, NoSteerHelpWithAWheelInTheAir) {
    CarTestGround g;
    g.Wheel(3).radius = 0.01f;  // its ray no longer reaches the ground
    g.Wheel(3).suspensionDistance = 0.0f;
    g.Steps(1);
    WheelHit hit;
    ASSERT_FALSE(g.Wheel(3).GetGroundHit(hit));
    // Five degrees would turn the velocity if all four wheels touched the ground, so only the
    // lifted wheel can prevent it here.
    g.car->m_OldRotation = g.root->transform().eulerAngles().y - 5.0f;
    float old = g.car->m_OldRotation;
    g.body->SetVelocity(Vector3(0.0f, 0.0f, 2.0f));
    g.car->Move(0.0f, 0.0f, 0.0f, 0.0f);
    // Unlike after a jump of 10 degrees, the old rotation stays as it was: with a wheel in the air
    // the helper leaves before storing the heading.
    EXPECT_FLOAT_EQ(g.car->m_OldRotation, old);
    EXPECT_NEAR(g.body->velocity().x, 0.0f, 1e-5f);
}

TEST(CarController, SpeedCapInKphWhileCurrentSpeedStaysInMph) {
    CarTestGround g;
    g.car->m_SpeedType = game::SpeedType::KPH;
    g.car->m_Topspeed = 50.0f;
    g.body->SetVelocity(Vector3(0.0f, 0.0f, 20.0f));  // 72 km/h
    g.car->Move(0.0f, 1.0f, 1.0f, 0.0f);
    // The cap of 50 km/h is 13.89 m/s, which CurrentSpeed reports as about 31.1 mph.
    EXPECT_NEAR(glm::length(g.body->velocity()), 50.0f / 3.6f, 1e-3f);
    EXPECT_NEAR(g.car->CurrentSpeed(), 50.0f / 3.6f * 2.2369363f, 1e-3f);
    // The same number in mph lets 20 m/s (44.7 mph) through.
    g.car->m_SpeedType = game::SpeedType::MPH;
    g.body->SetVelocity(Vector3(0.0f, 0.0f, 20.0f));
    g.car->Move(0.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_NEAR(glm::length(g.body->velocity()), 20.0f, 1e-3f);
}

TEST(CarController, GearsMoveOneStepAtATime) {
    CarTestGround g;
    // Above the 89 mph set below, so the speed cap does not interfere with the gear choice.
    g.car->m_Topspeed = 100.0f;
    g.body->SetVelocity(Vector3(0.0f, 0.0f, 40.0f));  // 89 mph: top gear by speed
    g.car->Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(g.car->m_GearNum, 1);
    g.car->Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(g.car->m_GearNum, 2);
    // From gear 2 a dead stop leads to 1, not straight to 0: shifting down also takes one call per
    // gear.
    g.body->SetVelocity(Vector3(0.0f));
    g.car->Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(g.car->m_GearNum, 1);
    EXPECT_GE(g.car->Revs(), 0.0f);
    EXPECT_LE(g.car->Revs(), 1.0f);
}

TEST(CarController, WheelsResumeAfterStopMovingAndTurnOnWheels) {
    CarTestGround g;
    g.car->Move(1.0f, 0.5f, 0.0f, 0.0f);
    float steer = g.Wheel(0).steerAngle;
    float motor = g.Wheel(2).motorTorque;
    // The wheel objects are switched off, but their steering and torque must survive. No Drive
    // function is set in this test, so nothing calls Move again and the values read later come
    // from the single call above.
    g.car->StopMoving();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(g.Wheel(i).gameObject().activeSelf());
    g.Steps(100);
    EXPECT_LT(g.root->transform().position().y, 0.5f);  // down on its belly, a bare body
    g.car->TurnOnWheels();
    EXPECT_EQ(g.Wheel(0).steerAngle, steer);
    EXPECT_EQ(g.Wheel(2).motorTorque, motor);
    g.Steps(100);
    WheelHit hit;
    EXPECT_TRUE(g.Wheel(0).GetGroundHit(hit));
    EXPECT_GT(glm::length(g.body->velocity()), 1.0f);  // driving off in a circle
}

TEST(CarController, WheelModelsFollowTheSteeredSuspension) {
    CarTestGround g;
    g.Drive([](CarController& c) { c.Move(1.0f, 0.0f, 0.0f, 0.0f); });
    g.Steps(5);
    Transform* model = g.Wheel(0).transform().Find("Wheel Model");
    ASSERT_NE(model, nullptr);
    Vector3 pos;
    Quaternion rot;
    g.Wheel(0).GetWorldPose(pos, rot);
    EXPECT_NEAR(Vec3::Distance(model->position(), pos), 0.0f, 1e-4f);
    EXPECT_NEAR(model->position().y, g.Wheel(0).radius, 0.02f);  // the tyre stands on the ground
    // Steering input 1 asks for the full steering angle. The signed angle also catches a model
    // turned to the wrong side.
    float steer = Vec3::SignedAngle(g.root->transform().forward(), model->forward(), g.root->transform().up());
    EXPECT_NEAR(steer, g.car->m_MaximumSteerAngle, 0.5f);
}

TEST(CarController, MissingWheelIsAnErrorNotACrash) {
    CarTestGround g;
    g.car->m_WheelColliders[2] = nullptr;
    EXPECT_THROW(g.car->Move(0.0f, 1.0f, 1.0f, 0.0f), std::runtime_error);
}

// --- behaviour on the flat test ground ---

TEST(CarDriving, FullThrottleSettlesAtTopSpeedAndNeverExceedsIt) {
    CarTestGround g;
    float top = 0.0f;
    g.Drive([&](CarController& c) {
        c.Move(0.0f, 1.0f, 1.0f, 0.0f);
        // Sampled right after Move in each step, so a brief overshoot is caught as well as the
        // final speed.
        top = std::max(top, c.CurrentSpeed());
    });
    g.Steps(500);
    EXPECT_NEAR(g.SpeedMph(), g.car->m_Topspeed, 0.02f * g.car->m_Topspeed);
    EXPECT_LE(top, g.car->m_Topspeed * 1.01f);
    // An up.y of 0.99 allows a tilt of about 8 degrees.
    EXPECT_GT(g.root->transform().up().y, 0.99f);
    EXPECT_NEAR(g.root->transform().position().x, 0.0f, 1.0f);  // straight ahead
}

TEST(CarDriving, FullSteeringAtSpeedCirclesWithoutFlipping) {
    CarTestGround g;
    g.Drive([](CarController& c) { c.Move(0.0f, 1.0f, 1.0f, 0.0f); });
    g.Steps(250);
    float turned = 0.0f;
    float lowestUp = 1.0f;
    Vector3 last = g.root->transform().forward();
    g.Drive([&](CarController& c) {
        c.Move(1.0f, 1.0f, 1.0f, 0.0f);
        Vector3 now = c.transform().forward();
        // Summed step by step, because one signed angle stays within 180 degrees either way and
        // could not show more than a full circle.
        turned += Vec3::SignedAngle(last, now, Vec3::up);
        last = now;
        lowestUp = std::min(lowestUp, c.transform().up().y);
    });
    g.Steps(500);
    EXPECT_GT(turned, 360.0f);
    // The lowest up.y of the whole run counts, so a car that tips beyond about 37 degrees and
    // falls back still fails.
    EXPECT_GT(lowestUp, 0.8f);
    EXPECT_GT(g.SpeedMph(), 20.0f);
}

TEST(CarDriving, FullBrakeFromTopSpeedStopsIt) {
    CarTestGround g;
    g.Drive([](CarController& c) { c.Move(0.0f, 1.0f, 1.0f, 0.0f); });
    g.Steps(400);
    ASSERT_GT(g.SpeedMph(), 0.95f * g.car->m_Topspeed);
    float start = g.root->transform().position().z;
    float slowest = 1e9f;
    float stopAt = 0.0f;
    g.Drive([&](CarController& c) {
        c.Move(0.0f, -1.0f, -1.0f, 0.0f);
        // The input is held after the stop, and below five mph it means reverse. The car would
        // then back away, so the stopping point is taken where the speed was lowest, not at the
        // end of the run.
        if (c.CurrentSpeed() < slowest) {
            slowest = c.CurrentSpeed();
            stopAt = c.transform().position().z;
        }
    });
    g.Steps(300);
    EXPECT_LT(slowest, 1.0f);
    EXPECT_LT(stopAt - start, 80.0f);  // metres from 60 mph
}

TEST(CarDriving, DroppedOnItsRoofItStaysOnItsRoof) {
    CarTestGround g;
    g.root->transform().SetPositionAndRotation(Vector3(0.0f, 2.0f, 0.0f), Quat::Euler(0.0f, 0.0f, 180.0f));
    // Throttle and steering are held throughout, to show that they cannot right the car or push it
    // along.
    g.Drive([](CarController& c) { c.Move(1.0f, 1.0f, 1.0f, 0.0f); });
    g.Steps(250);
    EXPECT_LT(g.root->transform().up().y, -0.9f);
    EXPECT_LT(g.SpeedMph(), 1.0f);
    WheelHit hit;
    // Upside down, the wheels' suspension points away from the ground, so none of them may report
    // a contact.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(g.Wheel(i).GetGroundHit(hit)) << i;
}

}  // namespace
