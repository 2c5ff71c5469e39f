// Civil cars: driving from point to point, stopping for signals and cars ahead, backing up,
// crash checks, moves between districts and being put back on the road.
#include <gtest/gtest.h>

#include <set>

#include "TrafficFixture.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/random/Random.h"
#include "game/vehicles/RacerChaser.h"

using namespace traffic_testing;

namespace {

// Distance on the ground plane. A placed car stands at kPlacementHeight while the points lie at
// road level, so a full 3D distance would never get near zero even on the right point.
float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(Vector3(a.x - b.x, 0.0f, a.z - b.z));
}

// A car on the first of two straight pieces along +z, its next point 12 m ahead.
class VehicleTest : public TrafficFixture {
protected:
    // The base SetUp has to run first because it creates the road parent that Lane hangs its
    // pieces on. Lane puts its points 6 m either side of the centre, so the route along z is in at
    // -6, out at 6, nextIn at 10 and nextOut at 22.
    void SetUp() override {
        TrafficFixture::SetUp();
        std::tie(in, out) = Lane(AreaType::Town, Vector3(0.0f));
        std::tie(nextIn, nextOut) = Lane(AreaType::Town, Vector3(0.0f, 0.0f, 16.0f));
        Link(out, {nextIn});
        Link(nextOut, {in});  // round and round, for the long runs
    }
    // A static box on the traffic layer, centred `ahead` metres in front of the car.
    engine::GameObject* Obstacle(const Vehicle& car, float ahead, float depth = 1.0f) {
        // `ahead` is measured from the car's position to the box centre, so the near face stands
        // at ahead - depth / 2. The pose is taken once, at the call, and the box does not follow
        // the car. The tests run a fixed step after placing a box and before asking the sensor.
        auto* box = world.Create("Obstacle");
        box->SetLayer(engine::LayerMask::DefineLayer("Traffic"));
        box->transform().SetPosition(car.transform().position() + car.transform().forward() * ahead);
        box->transform().SetRotation(car.transform().rotation());
        box->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.0f, 2.0f, depth));
        return box;
    }
    RoadPoint *in = nullptr, *out = nullptr, *nextIn = nullptr, *nextOut = nullptr;
};

TEST_F(VehicleTest, InitialisationDrawsThePowerAndFacesTheNextPoint) {
    engine::Random::InitState(7);
    std::set<int> powers;
    for (int i = 0; i < 8; ++i) {
        Vehicle* car = Car(in);
        EXPECT_GE(car->power, 50);
        EXPECT_LT(car->power, 90);
        powers.insert(car->power);
        EXPECT_EQ(car->steerAngle, 60);
        EXPECT_EQ(car->lane.currentTarget, in);
        EXPECT_EQ(car->lane.futureTarget, out);
        EXPECT_NEAR(glm::dot(car->transform().forward(), Vector3(0, 0, 1)), 1.0f, 1e-4f);
        EXPECT_EQ(car->pointDependingOnArea.at(AreaType::Town), in);
        ASSERT_NE(car->body, nullptr);  // one of the civil bodies
        EXPECT_TRUE(car->initialized);
    }
    EXPECT_GE(powers.size(), 3u);  // every car draws its own: they accelerate differently
}

// A red point after its target: the car drives up to its target (the last point before the red
// one) and waits there, so a queue forms at the stop line.
TEST_F(VehicleTest, WaitsWhileThePointAfterItsTargetIsRedThenDrivesOn) {
    nextIn->go = false;  // the next piece's entry, right after this piece's exit
    Vehicle* car = Car(in);
    world.RunFor(8.0);
    EXPECT_EQ(car->lane.currentTarget, out);
    EXPECT_TRUE(car->stop);
    EXPECT_EQ(car->lane.stopReason, game::LaneFollower::StopReason::Signal);
    EXPECT_LT(glm::length(car->rigid->velocity()), 0.2f);
    EXPECT_GT(car->transform().position().z, 0.0f);  // up to its target at z = 6...
    EXPECT_LT(car->transform().position().z, 6.5f);  // ...and not past it

    nextIn->go = true;
    world.RunFor(8.0);
    EXPECT_GT(car->transform().position().z, 12.0f);
    EXPECT_GT(glm::length(car->rigid->velocity()), 1.0f);
}

struct GoCase {
    bool currentGo, futureGo, reverse;
    bool drives;  // motor = power, no brake
    float motorSign;
    bool brakes;
};

TEST_F(VehicleTest, TheGoFlagsAndTheReverseFlagDecideMotorAndBrakes) {
    const GoCase cases[] = {
        {true, true, false, true, 1.0f, false},    {true, true, true, true, 1.0f, false},
        {true, false, false, false, 0.0f, true},   {false, true, false, false, 0.0f, true},
        {true, false, true, false, -1.0f, false},  // stopped with a car seen close by: backs up
        {false, false, true, false, -1.0f, false},
    };
    Vehicle* car = Car(out);  // heading for the next piece's entry
    world.Frame();
    for (const GoCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.currentGo << c.futureGo << c.reverse);
        car->lane.currentTarget->go = c.currentGo;
        car->lane.futureTarget->go = c.futureGo;
        car->FixedUpdate();  // the go flags decide whether it stops
        EXPECT_EQ(car->stop, !c.drives);
        car->reverse = c.reverse;  // as a car seen close by leaves it (the sensor test sets it for real)
        car->Move();
        for (engine::WheelCollider* wheel : car->backWheels) {
            EXPECT_FLOAT_EQ(wheel->motorTorque, c.motorSign * float(car->power));
            EXPECT_FLOAT_EQ(wheel->brakeTorque, c.brakes ? float(car->brakeTorque) : 0.0f);
        }
    }
}

TEST_F(VehicleTest, TheSensorReachesTwoMetresAtRestAndFourMovingWhateverTheSpeed) {
    Vehicle* car = Car(in);
    Steps(1);
    // The velocity is written right before each query because the step above may have changed it,
    // and the sensor length depends on whether the car is moving at that moment.
    car->rigid->SetVelocity(Vector3(0.0f));
    EXPECT_FLOAT_EQ(car->SensorLength(), 2.0f);
    for (float speed : {0.5f, 20.0f}) {
        car->rigid->SetVelocity(car->transform().forward() * speed);
        EXPECT_FLOAT_EQ(car->SensorLength(), 4.0f) << speed;
    }

    // An obstacle whose near face stands 8.5 m ahead: out of reach at rest, seen moving.
    Obstacle(*car, 9.0f);
    // The sensor length does not count from the car's position. A face 8.5 m ahead is found with a
    // reach of 4 m and missed with 2 m, so the front of the sweep starts roughly between 4.5 and
    // 6.5 m ahead of that position. Moving the sensor or resizing the box can break either half of
    // this check.
    Steps(1);
    car->rigid->SetVelocity(Vector3(0.0f));
    EXPECT_FALSE(car->CheckForVehiclesInFront());
    car->rigid->SetVelocity(car->transform().forward() * 0.5f);
    EXPECT_TRUE(car->CheckForVehiclesInFront());
}

TEST_F(VehicleTest, ACarStandingRightAtTheBumperIsSeenToo) {
    Vehicle* car = Car(in);
    Steps(1);
    Obstacle(*car, 3.5f);  // inside the sweep's starting sphere, which a sweep cannot report
    Steps(1);
    // At rest the reach is at its shortest, and the box face is 3 m from the car's position,
    // behind the front of the sweep's start. Detection therefore has to include what already
    // overlaps that start.
    car->rigid->SetVelocity(Vector3(0.0f));
    EXPECT_TRUE(car->CheckForVehiclesInFront());
    EXPECT_TRUE(car->reverse);
}

// The reverse flag lasts only while the car that set it is still in front: once the sensor sees
// nothing, a car that must stop for a signal brakes instead of backing up into the queue behind.
TEST_F(VehicleTest, AnObstacleNearerThanTenMetresSetsReverseUntilNothingOrOneFurtherAwayIsSeen) {
    Vehicle* car = Car(in);
    Steps(1);
    car->rigid->SetVelocity(car->transform().forward() * 1.0f);
    engine::GameObject* near = Obstacle(*car, 7.0f);
    Steps(1);
    car->rigid->SetVelocity(car->transform().forward() * 1.0f);
    EXPECT_TRUE(car->CheckForVehiclesInFront());
    EXPECT_TRUE(car->reverse);

    // Nothing in front: the flag goes, so a car that must stop for a signal brakes.
    world.scene().Destroy(near);
    Steps(1);
    EXPECT_FALSE(car->CheckForVehiclesInFront());
    EXPECT_FALSE(car->reverse);
    car->lane.currentTarget->go = false;
    car->FixedUpdate();
    EXPECT_FLOAT_EQ(car->backWheels[0]->motorTorque, 0.0f);
    EXPECT_FLOAT_EQ(car->backWheels[0]->brakeTorque, float(car->brakeTorque));
    car->lane.currentTarget->go = true;

    // A close one sets it again; a deep obstacle whose centre stands 11 m away clears it.
    near = Obstacle(*car, 7.0f);
    Steps(1);
    car->rigid->SetVelocity(car->transform().forward() * 1.0f);
    EXPECT_TRUE(car->CheckForVehiclesInFront());
    EXPECT_TRUE(car->reverse);
    world.scene().Destroy(near);

    Obstacle(*car, 11.0f, 4.0f);
    Steps(1);
    car->rigid->SetVelocity(car->transform().forward() * 1.0f);
    EXPECT_TRUE(car->CheckForVehiclesInFront());
    EXPECT_FALSE(car->reverse);
}

TEST_F(VehicleTest, SteeringFollowsTheHeadingErrorUpToFullDeflectionAtSixtyDegrees) {
    Vehicle* car = Car(in);
    struct Case {
        float degrees;
        float steer;
    } cases[] = {{30.0f, 22.5f}, {-30.0f, -22.5f}, {60.0f, 45.0f}, {120.0f, 45.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const Vector3 dir = engine::Quat::Euler(0.0f, c.degrees, 0.0f) * car->transform().forward();
        car->lane.currentTarget->transform().SetPosition(car->transform().position() + dir * 10.0f - Vector3(0, 0.6f, 0));
        car->targetSteerAngle = 0.0f;
        for (int i = 0; i < 200; ++i) car->Steer();
        EXPECT_NEAR(car->targetSteerAngle, c.steer, 0.01f);
        EXPECT_FLOAT_EQ(car->frontWheels[0]->steerAngle, car->targetSteerAngle);
        EXPECT_FLOAT_EQ(car->frontWheels[1]->steerAngle, car->targetSteerAngle);
    }
}

TEST_F(VehicleTest, ADeadEndIsKeptAsTheTarget) {
    RoadObject* piece = Piece(AreaType::Town, Vector3(100.0f, 0.0f, 0.0f));
    RoadPoint* a = Point(piece, Vector3(100.0f, 0.0f, -6.0f));
    RoadPoint* end = Point(piece, Vector3(100.0f, 0.0f, 6.0f));
    Link(a, {end});
    Vehicle* car = Car(a);
    car->FindNextTarget();
    EXPECT_EQ(car->lane.currentTarget, end);
    EXPECT_EQ(car->lane.futureTarget, end);
    car->FindNextTarget();
    EXPECT_EQ(car->lane.currentTarget, end);
}

struct TiltCase {
    const char* what;
    Vector3 euler;
    bool rotated;
};

// What counts is how far the car's up axis rises above the horizon. Its vertical part is cos(x) *
// cos(z): 0.087 for the 85 degree roll, which is rotated, and 0.174 for 80 degrees, which is not,
// so the limit lies between the two. The slope case gives about 0.81 and is far from it.
TEST_F(VehicleTest, OnItsRoofOrLyingOnASideCountsAsRotated) {
    const TiltCase cases[] = {
        {"upright", {0, 0, 0}, false},
        {"on its side, up axis 5 degrees above the horizon", {0, 0, 85}, true},
        {"on its side, up axis 10 degrees above the horizon", {0, 0, 80}, false},
        {"the other side", {0, 0, -85}, true},
        {"up axis just below the horizon", {0, 0, 91}, true},
        {"nose down past vertical", {100, 0, 0}, true},
        {"on its roof", {0, 0, 180}, true},
        {"steep slope", {30, 0, 20}, false},
    };
    Vehicle* car = Car(in);
    for (const TiltCase& c : cases) {
        car->transform().SetRotation(engine::Quat::Euler(c.euler));
        EXPECT_EQ(car->IsRotated(), c.rotated) << c.what;
    }
}

TEST_F(VehicleTest, ACrashCheckRunsOnceAtATimeAndPutsAStuckCarBack) {
    RoadObject* other = Piece(AreaType::Town, Vector3(200.0f, 0.0f, 0.0f));
    RoadPoint* a = Point(other, Vector3(200.0f, 0.0f, -6.0f));
    RoadPoint* b = Point(other, Vector3(200.0f, 0.0f, 30.0f));
    Link(a, {b});
    Link(b, {a});
    in->transform().parent()->gameObject().GetComponent<RoadObject>()->notSpawnable = true;
    nextIn->transform().parent()->gameObject().GetComponent<RoadObject>()->notSpawnable = true;

    Vehicle* car = Car(in);
    world.RunFor(1.0);
    car->rigid->SetIsKinematic(true);  // held where it stands (not by a signal)
    car->rigid->SetVelocity(Vector3(0.0f));
    const engine::Collision bump;
    car->OnCollisionEnter(bump);
    EXPECT_TRUE(car->checkingRotation);
    world.RunFor(3.0);
    car->OnCollisionEnter(bump);  // during the check: no second one
    world.RunFor(6.2);            // 9.2 s after the first bump: at rest all along, so it was put back
    EXPECT_FALSE(car->checkingRotation);
    EXPECT_LT(Flat(car->transform().position(), a->transform().position()), 0.5f);
    EXPECT_EQ(car->lane.currentTarget, b);  // it took the piece's first point and drives on from there
    car->rigid->SetIsKinematic(false);

    // A car that is moving when the check looks is left to drive on.
    world.RunFor(2.0);
    car->OnCollisionEnter(bump);
    world.RunFor(5.2);
    EXPECT_FALSE(car->checkingRotation);
    EXPECT_GT(Flat(car->transform().position(), a->transform().position()), 5.0f);
}

TEST_F(VehicleTest, HidingTheCarEndsItsCrashCheck) {
    Vehicle* car = Car(in);
    world.Frame();
    car->OnCollisionEnter(engine::Collision{});
    game::RacerChaser::OnChaseStarted.Raise();  // every car hides at once
    EXPECT_FALSE(car->gameObject().activeSelf());
    // A bump during a running check starts no other one. If hiding the car left this flag set, the
    // car would come back ignoring every later bump, so the flag has to be cleared when the car is
    // hidden.
    EXPECT_FALSE(car->checkingRotation);
    car->gameObject().SetActive(true);
    EXPECT_FALSE(car->checkingRotation);
    car->OnCollisionEnter(engine::Collision{});
    EXPECT_TRUE(car->checkingRotation);
}

TEST_F(VehicleTest, AHiddenCarReportsItsBoxWhereItStandsNow) {
    Vehicle* car = Car(in);
    world.Frame();
    const engine::Bounds seen = car->Bounds();
    EXPECT_GT(seen.size().z, 3.0f);
    EXPECT_LT(Flat(seen.center, car->transform().position()), 0.5f);
    car->gameObject().SetActive(false);
    car->transform().SetPosition(Vector3(500.0f, 1.0f, 500.0f));  // put back while hidden
    const engine::Bounds hidden = car->Bounds();
    EXPECT_LT(Flat(hidden.center, Vector3(500.0f, 1.0f, 500.0f)), 0.5f);
    EXPECT_NEAR(hidden.size().z, seen.size().z, 1e-3f);
}

// A crash check starts when a contact begins, and again for as long as it goes on: a car pinned
// against another (or pushed along slower than 0.2 m/s) is put back, not left for ever.
TEST_F(VehicleTest, ACarHeldInContactGetsItsCrashCheckAgainAndIsPutBack) {
    in->transform().parent()->gameObject().GetComponent<RoadObject>()->notSpawnable = true;  // put back ahead
    Vehicle* car = Car(in);
    world.Frame();
    car->rigid->SetIsKinematic(true);  // pinned where it stands
    const Vector3 pinnedAt = car->transform().position();
    auto* pin = world.Create("Pinning car");
    pin->transform().SetPosition(pinnedAt + Vector3(2.0f, 0.0f, 0.0f));
    auto* pinBody = pin->AddComponent<engine::Rigidbody>();
    pin->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.0f, 1.5f, 4.0f));
    pinBody->SetIsKinematic(true);
    engine::Collision touch;
    touch.collider = pin->GetComponent<engine::BoxCollider>();
    touch.rigidbody = pinBody;
    car->OnCollisionEnter(touch);
    EXPECT_TRUE(car->checkingRotation);
    // The first check finds the car moving (the other pushes it) and ends without a put back.
    car->rigid->SetVelocity(Vector3(0.0f, 0.0f, 1.0f));
    world.RunFor(5.1);
    EXPECT_LT(Flat(car->transform().position(), pinnedAt), 0.1f);
    car->rigid->SetVelocity(Vector3(0.0f));
    world.RunFor(0.2);
    EXPECT_TRUE(car->checkingRotation);  // no new collision began, yet it is checked again
    world.RunFor(10.0);
    EXPECT_GT(Flat(car->transform().position(), pinnedAt), 3.0f);  // put back on a road
}

// A car parked across its lane never moves off, and a civil car waiting behind it would wait all
// game: after 30 s within 4 m of one spot with no red signal holding it, it is put back on the
// road. A car at a red signal waits as long as the signal says.
TEST_F(VehicleTest, ACarThatGetsNowhereIsPutBackButOneAtARedSignalWaits) {
    in->transform().parent()->gameObject().GetComponent<RoadObject>()->notSpawnable = true;  // put back ahead
    Vehicle* car = Car(in);
    auto* parked = world.Create("Parked car");
    parked->SetLayer(engine::LayerMask::DefineLayer("Traffic"));
    parked->transform().SetPosition(Vector3(0.0f, 0.8f, 6.0f));
    parked->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.0f, 1.5f, 4.5f));
    world.RunFor(25.0);
    EXPECT_LT(car->transform().position().z, 4.0f);  // waiting behind it
    EXPECT_EQ(car->lane.stopReason, game::LaneFollower::StopReason::Obstacle);
    world.RunFor(10.0);
    EXPECT_GT(car->transform().position().z, 9.0f);  // put back on the piece beyond

    world.scene().Destroy(parked);
    Vehicle* waiting = Car(nextIn);
    nextOut->go = false;
    world.RunFor(60.0);
    EXPECT_TRUE(waiting->HeldBySignal());
    EXPECT_LT(Flat(waiting->transform().position(), nextIn->transform().position()), 1.0f);  // where it stopped
}

TEST_F(VehicleTest, MovingBetweenDistrictsUsesTheHeldPointsAndComesBackWhereItLeft) {
    const auto [suburbsIn, suburbsOut] = Lane(AreaType::Suburbs, Vector3(0.0f, 0.0f, 300.0f));
    Vehicle* car = Car(in);
    car->OnAreaUnlocked(AreaType::Suburbs, suburbsIn);
    world.RunFor(2.0);
    RoadPoint* leftAt = car->lane.currentTarget.Get();

    // Its own district: only the log line.
    world.log().Clear();
    const Vector3 before = car->transform().position();
    car->MoveToOtherArea(AreaType::Town);
    EXPECT_TRUE(world.log().Contains("area Town currentArea Town"));
    EXPECT_EQ(car->transform().position(), before);
    EXPECT_EQ(car->lane.currentTarget, leftAt);

    // A district it holds no point for: it stays.
    car->MoveToOtherArea(AreaType::Desert);
    EXPECT_TRUE(world.log().Contains("area Desert currentArea Town"));
    EXPECT_EQ(car->transform().position(), before);
    EXPECT_EQ(car->currentArea, AreaType::Town);

    car->MoveToOtherArea(AreaType::Suburbs);
    EXPECT_TRUE(world.log().Contains("area Suburbs currentArea Town"));
    EXPECT_EQ(car->currentArea, AreaType::Suburbs);
    EXPECT_LT(Flat(car->transform().position(), suburbsIn->transform().position()), 1e-3f);
    EXPECT_NEAR(car->transform().position().y, Vehicle::kPlacementHeight, 1e-4f);
    EXPECT_EQ(car->lane.currentTarget, suburbsIn);
    EXPECT_EQ(car->lane.futureTarget, suburbsOut);
    EXPECT_NEAR(glm::dot(car->transform().forward(), Vector3(0, 0, 1)), 1.0f, 1e-4f);

    car->MoveToOtherArea(AreaType::Town);
    EXPECT_EQ(car->lane.currentTarget, leftAt);
    EXPECT_LT(Flat(car->transform().position(), leftAt->transform().position()), 1e-3f);
}

TEST_F(VehicleTest, PuttingBackTakesAStraightSpawnablePieceOrStaysWithoutOne) {
    RoadObject* corner = Piece(AreaType::Town, Vector3(100.0f, 0.0f, 0.0f), RoadObject::RoadType::Corner);
    Point(corner, Vector3(100.0f, 0.0f, 0.0f));
    in->transform().parent()->gameObject().GetComponent<RoadObject>()->notSpawnable = true;
    Vehicle* car = Car(in);
    engine::Random::InitState(3);
    for (int i = 0; i < 5; ++i) {
        car->transform().SetPositionAndRotation(Vector3(50.0f, 0.4f, 50.0f), engine::Quat::Euler(0, 0, 180));
        car->Respawn();
        EXPECT_LT(Flat(car->transform().position(), nextIn->transform().position()), 1e-3f);  // the one candidate
        EXPECT_NEAR(car->transform().position().y, Vehicle::kPlacementHeight, 1e-4f);
        EXPECT_EQ(car->lane.currentTarget, nextIn);
        EXPECT_EQ(car->lane.futureTarget, nextOut);
        EXPECT_FALSE(car->IsRotated());
    }

    nextIn->transform().parent()->gameObject().GetComponent<RoadObject>()->notSpawnable = true;
    const Vector3 stranded(50.0f, 0.4f, 50.0f);
    car->transform().SetPosition(stranded);
    car->Respawn();
    EXPECT_EQ(car->transform().position(), stranded);
}

}  // namespace
