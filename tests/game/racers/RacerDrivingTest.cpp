#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "RacerFixture.h"
#include "game/vehicles/LaneReset.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/RacerBody.h"
#include "game/racers/SpawnCone.h"
#include "game/racers/SpriteLoadingBar.h"
#include "game/traffic/BlockingWall.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/RacerChaser.h"

using namespace racer_testing;
using game::CivilCarsSpawner;

namespace {

// --- start ---

TEST_F(RacerFixture, AtLevelOneTheFirstTownRacerTakesTheFirstTownStartAndNoTwoRacersShareAStart) {
    RacerAI* a = MakeRacer(AreaType::Town, "A");
    RacerAI* b = MakeRacer(AreaType::Town, "B");
    RacerAI* c = MakeRacer(AreaType::Town, "C");
    RacerAI* s = MakeRacer(AreaType::Suburbs, "S");
    world.Frame();
    EXPECT_EQ(a->startIndex(), 0);
    EXPECT_EQ(glm::distance(a->transform().position(), CivilCarsSpawner::RacerSpawnPositionsTown()[0].position), 0.0f);
    std::set<int> town{a->startIndex(), b->startIndex(), c->startIndex()};
    EXPECT_EQ(town.size(), 3u);
    EXPECT_GE(s->startIndex(), 0);
    EXPECT_EQ(glm::distance(s->transform().position(),
                            CivilCarsSpawner::RacerSpawnPositionsSuburbs()[size_t(s->startIndex())].position),
              0.0f);
    // Only the level's district is shown; the level's racer hit points are taken.
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(s->gameObject().activeSelf());
    EXPECT_EQ(a->HP, 10);
    EXPECT_EQ(a->currentHp, 10);
    EXPECT_EQ(RacerAI::AllRacers(), (std::vector<RacerAI*>{a, b, c, s}));
}

TEST_F(RacerFixture, AfterLevelOneTownRacersNeverStartOnTheFirstTownStart) {
    data->SetLevel(2);
    std::vector<RacerAI*> racers;
    for (int i = 0; i < 3; ++i) racers.push_back(MakeRacer(AreaType::Town, "R" + std::to_string(i)));
    world.Frame();
    std::set<int> held;
    for (RacerAI* r : racers) {
        EXPECT_NE(r->startIndex(), 0);
        held.insert(r->startIndex());
    }
    EXPECT_EQ(held.size(), 3u);
    EXPECT_EQ(racers[0]->HP, 100);
}

TEST_F(RacerFixture, HitPointsBelowOneCountAsOne) {
    data->SetLevel(3);  // racersHP 0, Suburbs
    RacerAI* r = MakeRacer(AreaType::Suburbs);
    world.Frame();
    EXPECT_EQ(r->HP, 1);
}

TEST_F(RacerFixture, ABrokenStartIsAnErrorOfThatRacerOnly) {
    CivilCarsSpawner::RacerSpawnPositionsTown().resize(1);  // index 0 alone is reserved for level 1
    data->SetLevel(2);
    MakeRacer(AreaType::Town, "Few starts");
    MakeRacer(AreaType(7), "Nowhere");
    RacerAI* fine = MakeRacer(AreaType::Desert, "Fine");
    world.Frame();
    EXPECT_TRUE(world.log().Contains("Town has 1 racer starts, needs at least 2"));
    EXPECT_TRUE(world.log().Contains("must be Town, Suburbs or Desert"));
    EXPECT_GE(fine->startIndex(), 0);
}

TEST_F(RacerFixture, ARacerAddsHalfThePlayersSpeedUpgradesToItsTopSpeed) {
    data->SetSpeedUpgrades(4);
    const float offset = data->CurrentSpeedOffset();
    RacerAI* r = MakeRacer();
    world.Frame();
    const float templateTop = game::CarTemplates::Default().Get("racer").m_Topspeed;
    EXPECT_FLOAT_EQ(r->baseSpeed, templateTop + offset * 0.5f);
    EXPECT_FLOAT_EQ(r->TopSpeed(), r->baseSpeed);
}

TEST_F(RacerFixture, TheBuilderLaysOutARacerTheWayTheOtherSystemsFindIt) {
    RacerAI* racer = MakeRacer();
    world.Frame();
    engine::GameObject& hull = racer->transform().GetChild(0)->GetChild(0)->gameObject();
    EXPECT_NE(hull.GetComponent<game::RacerBody>(), nullptr);
    EXPECT_NE(hull.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(racer->model->parent(), &racer->transform());
    EXPECT_FALSE(racer->hpBar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(racer->hpBar->value, 1.0f);
    EXPECT_FALSE(racer->explosion->activeSelf());
    EXPECT_FALSE(racer->hitParticles->activeSelf());
    EXPECT_TRUE(racer->carMasks.Contains(engine::LayerMask::NameToLayer("Cones")));
    EXPECT_TRUE(racer->carMasks.Contains(engine::LayerMask::NameToLayer("Traffic")));
    EXPECT_EQ(racer->GetComponent<game::SpawnCone>()->car, &racer->gameObject());
}

// --- sensors ---

struct SensorCase {
    const char* name;
    std::map<std::string, RacerAI::SensorHit> hits;
    bool avoiding;
    float steer;  // targetSteerAngle after the pass (0.7 is the value left by the road)
};

TEST_F(RacerFixture, SensorGroupsAndTheStraightAheadCheckSetTheSteering) {
    const RacerAI::SensorHit active{true, Vector3(1, 0, 0)};
    const RacerAI::SensorHit activeFacingLeft{true, Vector3(-1, 0, 0)};
    const RacerAI::SensorHit inactive{false, Vector3(1, 0, 0)};
    const SensorCase cases[] = {
        {"nothing", {}, false, 0.7f},
        {"right only", {{"R1", active}}, true, -0.4f},
        {"both sides, normal +x", {{"R1", active}, {"L1", active}}, true, 0.4f},
        {"both sides, normal -x", {{"R1", active}, {"L1", activeFacingLeft}}, true, -0.4f},
        {"R2 and L3", {{"R2", active}, {"L3", active}}, true, -0.1f},
        {"inactive R3 ends the right group, L4 counts", {{"R3", inactive}, {"R4", active}, {"L4", active}}, true, 0.1f},
        {"inactive first ends the group", {{"R1", inactive}, {"R2", active}}, false, 0.7f},
        {"left only, slanted", {{"L2", active}}, true, 0.2f},
    };
    ScriptedRacer* racer = MakeRacer<ScriptedRacer>();
    world.Frame();
    for (const SensorCase& c : cases) {
        SCOPED_TRACE(c.name);
        racer->hits = c.hits;
        racer->targetSteerAngle = 0.7f;
        racer->Sensors();
        EXPECT_EQ(racer->avoiding, c.avoiding);
        EXPECT_NEAR(racer->targetSteerAngle, c.steer, 1e-5f);
    }
}

TEST_F(RacerFixture, ChasedRacerStopsAvoidingAndItsSensorsRest) {
    ScriptedRacer* racer = MakeRacer<ScriptedRacer>();
    world.Frame();
    racer->hits = {{"R1", {true, Vector3(1, 0, 0)}}};
    racer->Sensors();
    ASSERT_TRUE(racer->avoiding);
    racer->SetInChase(true);
    EXPECT_FALSE(racer->avoiding);
    racer->targetSteerAngle = 0.25f;
    racer->Sensors();
    EXPECT_FALSE(racer->avoiding);
    EXPECT_FLOAT_EQ(racer->targetSteerAngle, 0.25f);
}

TEST_F(RacerFixture, RealRaysSeeOnlyTheMaskedLayersAndTurnAwayFromAnObstacleOnTheRight) {
    RacerAI* racer = MakeRacer();
    world.Frame();
    // A crate ahead and to the right of the front-right sensor point, on a layer the racer sees.
    auto* crate = world.Create("Crate");
    crate->SetLayer(engine::LayerMask::NameToLayer("Cones"));
    crate->transform().SetPosition(racer->transform().position() + Vector3(1.2f, 0.0f, 6.0f));
    crate->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.6f, 2.0f, 0.6f));
    Steps(1);
    racer->Sensors();
    EXPECT_TRUE(racer->avoiding);
    EXPECT_NEAR(racer->targetSteerAngle, -0.4f, 1e-5f);
    // The same crate on a layer outside the mask is not an obstacle.
    crate->SetLayer(0);
    Steps(1);
    racer->Sensors();
    EXPECT_FALSE(racer->avoiding);
    // Half right of the front-right point, where only the first slanted ray looks.
    crate->SetLayer(engine::LayerMask::NameToLayer("Cones"));
    crate->transform().SetPosition(racer->transform().position() + Vector3(4.5f, 0.0f, 5.0f));
    Steps(1);
    racer->Sensors();
    EXPECT_TRUE(racer->avoiding);
    EXPECT_NEAR(racer->targetSteerAngle, -0.2f, 1e-5f);
}

// --- road following ---

class ForkRule : public RacerFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ForkRule, ForksTakeTheFirstBranchExceptTheOneTheTutorialConsumes) {
    const bool tutorial = GetParam();
    // Start 0 stands at the origin facing +z.
    game::RoadPoint* a = Point(Vector3(0, 0, 2));
    game::RoadPoint* fork = Point(Vector3(0, 0, 40));
    game::RoadPoint* x = Point(Vector3(-5, 0, 80));
    game::RoadPoint* y = Point(Vector3(5, 0, 80));
    game::RoadPoint* z0 = Point(Vector3(5, 0, 120));
    game::RoadPoint* z1 = Point(Vector3(15, 0, 120));
    Link(a, {fork});
    Link(fork, {x, y});
    Link(y, {z0, z1});
    Link(x, {a});
    LinkRoads();
    RacerAI::isInTutorial() = tutorial;
    RacerAI* racer = MakeRacer();
    world.Frame();
    ASSERT_EQ(racer->lane.currentTarget.Get(), a);
    EXPECT_EQ(racer->lane.futureTarget.Get(), fork);
    Steps(2);
    EXPECT_EQ(racer->lane.currentTarget.Get(), fork);
    EXPECT_EQ(racer->lane.futureTarget.Get(), tutorial ? y : x);
    EXPECT_FALSE(RacerAI::isInTutorial());
    if (tutorial) {  // the flag is spent: the next fork takes its first branch again
        racer->transform().SetPosition(Vector3(0, RestHeight(), 39));
        Steps(1);
        EXPECT_EQ(racer->lane.currentTarget.Get(), y);
        EXPECT_EQ(racer->lane.futureTarget.Get(), z0);
    }
}

INSTANTIATE_TEST_SUITE_P(Tutorial, ForkRule, ::testing::Bool());

// With a tutorial racer named, another racer's fork leaves the flag for it.
TEST_F(RacerFixture, TheTutorialForkBelongsToTheTutorialRacerAlone) {
    game::RoadPoint* a = Point(Vector3(0, 0, 2));
    game::RoadPoint* fork = Point(Vector3(0, 0, 40));
    game::RoadPoint* x = Point(Vector3(-5, 0, 80));
    game::RoadPoint* y = Point(Vector3(5, 0, 80));
    Link(a, {fork});
    Link(fork, {x, y});
    LinkRoads();
    RacerAI::isInTutorial() = true;
    RacerAI* other = MakeRacer(AreaType::Town, "Other");
    RacerAI* held = MakeRacer(AreaType::Town, "Held");
    RacerAI::tutorialRacer() = held;
    world.Frame();
    held->transform().SetPosition(Vector3(200, RestHeight(), 0));  // far from the road's points
    other->transform().SetPosition(Vector3(0, RestHeight(), 39));
    other->lane.currentTarget = fork;
    Steps(1);
    EXPECT_EQ(other->lane.futureTarget.Get(), x);  // the first branch: the flag is not its own
    EXPECT_TRUE(RacerAI::isInTutorial());
}

TEST_F(RacerFixture, ADeadEndHandsOverToTheClosestRoadPoint) {
    game::RoadPoint* a = Point(Vector3(0, 0, 2));
    game::RoadPoint* end = Point(Vector3(0, 0, 40));
    game::RoadPoint* far = Point(Vector3(300, 0, 300));
    Link(a, {end});
    LinkRoads();
    RacerAI* racer = MakeRacer();
    world.Frame();
    Steps(2);
    EXPECT_EQ(racer->lane.currentTarget.Get(), end);
    EXPECT_EQ(racer->lane.futureTarget.Get(), a);  // the nearest point to the racer
    (void)far;
}

TEST_F(RacerFixture, ThePointsSpeedSetsTheThrottleAndReversingBacksUpWithoutFlippingTheStoredSteer) {
    game::RoadPoint* target = Point(Vector3(20, 0, 60), 1);
    LinkRoads();
    RacerAI* racer = MakeRacer();
    game::CarController* car = racer->GetComponent<game::CarController>();
    world.Frame();
    ASSERT_EQ(racer->lane.currentTarget.Get(), target);
    Steps(1);
    EXPECT_FLOAT_EQ(car->AccelInput(), 1.0f);
    EXPECT_FLOAT_EQ(car->BrakeInput(), 0.0f);

    target->speed = 0;  // coasting: no throttle, no brake
    Steps(1);
    EXPECT_FLOAT_EQ(car->AccelInput(), 0.0f);
    EXPECT_FLOAT_EQ(car->BrakeInput(), 0.0f);

    target->speed = 1;
    Steps(30);
    const float steer = racer->steerAngle;
    ASSERT_GT(steer, 0.05f);  // the point lies to the right
    racer->reversing = true;
    for (int i = 0; i < 4; ++i) {
        Steps(1);
        EXPECT_GT(racer->steerAngle, 0.0f);
        EXPECT_LT(car->CurrentSteerAngle(), 0.0f);  // the wheels turn the other way
        EXPECT_FLOAT_EQ(car->AccelInput(), 0.0f);
        EXPECT_FLOAT_EQ(car->BrakeInput(), 1.0f);
    }
}

// A long straight into a right-angle turn as tight as the city's corners: at full speed the car
// cannot make it, so the racer must brake before the turn instead of circling its points.
TEST_F(RacerFixture, AtSpeedTheRacerBrakesForASharpTurnAndDrivesRoundIt) {
    settings.cornerGrip = 8.0f;
    std::vector<game::RoadPoint*> road;
    for (float z = 8.0f; z <= 160.0f; z += 8.0f) road.push_back(Point(Vector3(0, 0, z)));
    for (const Vector3& p : {Vector3(1.8f, 0, 164.2f), Vector3(6, 0, 166)}) road.push_back(Point(p));
    for (float x = 14.0f; x <= 78.0f; x += 8.0f) road.push_back(Point(Vector3(x, 0, 166)));
    for (size_t i = 0; i + 1 < road.size(); ++i) Link(road[i], {road[i + 1]});
    LinkRoads();
    RacerAI* racer = MakeRacer();
    game::CarController* car = racer->GetComponent<game::CarController>();
    world.Frame();

    float fastest = 0.0f;    // mph on the straight
    float braked = 0.0f;     // the strongest footbrake before the turn
    float turnSpeed = 0.0f;  // mph as the racer passes the turn
    float wide = 0.0f;       // m past the far lane after the turn
    int steps = 0;
    while (racer->lane.currentTarget != road.back() && steps < 50 * 30) {
        Steps(1);
        ++steps;
        const Vector3 p = racer->transform().position();
        if (p.z < 150.0f) fastest = std::max(fastest, car->CurrentSpeed());
        if (p.z > 120.0f && p.z < 166.0f && p.x < 2.0f) braked = std::max(braked, car->BrakeInput());
        if (p.x < 6.0f && p.z > 160.0f) turnSpeed = std::max(turnSpeed, car->CurrentSpeed());
        if (p.x > 6.0f) wide = std::max(wide, std::abs(p.z - 166.0f));
    }
    EXPECT_LT(steps, 50 * 30) << "the racer never got round the turn";
    EXPECT_GT(fastest, 40.0f);  // full speed down the straight
    EXPECT_GT(braked, 0.5f);    // a real brake, not only lifting off
    EXPECT_LT(turnSpeed, 25.0f);
    EXPECT_LT(wide, 4.0f);  // it stays in the street it turned into
}

TEST_F(RacerFixture, ARacerWithNoTargetTakesTheClosestRoad) {
    RacerAI* racer = MakeRacer();
    world.Frame();
    EXPECT_FALSE(racer->lane.currentTarget);
    game::RoadPoint* p = Point(Vector3(0, 0, 30));
    LinkRoads();
    Steps(1);
    EXPECT_EQ(racer->lane.currentTarget.Get(), p);
}

// --- reversing ---

TEST_F(RacerFixture, ACollisionMakesTheRacerBackUpOnlyWhenItIsSlowTwoSecondsLater) {
    game::RoadPoint* target = Point(Vector3(0, 0, 5000), 0);  // far ahead, coasting
    LinkRoads();
    RacerAI* racer = MakeRacer();
    world.Frame();
    ASSERT_EQ(racer->lane.currentTarget.Get(), target);

    // Still fast two seconds after the contact: keeps going.
    target->speed = 1;
    world.RunFor(6.0);
    ASSERT_GT(racer->GetComponent<game::CarController>()->CurrentSpeed(), 3.0f);
    racer->OnCollisionEnter(engine::Collision{});
    world.RunFor(2.2);
    EXPECT_FALSE(racer->reversing);

    // Stopped dead: backs up from 2 s to 3.5 s after the contact.
    target->speed = 0;
    racer->rb->SetVelocity(Vector3(0.0f));
    racer->rb->SetAngularVelocity(Vector3(0.0f));
    racer->OnCollisionEnter(engine::Collision{});
    world.RunFor(1.9);
    EXPECT_FALSE(racer->reversing);
    world.RunFor(0.2);
    EXPECT_TRUE(racer->reversing);
    world.RunFor(1.3);
    EXPECT_TRUE(racer->reversing);
    world.RunFor(0.3);
    EXPECT_FALSE(racer->reversing);
}

// Freed from where it was pinned, a racer is put on another lane: it drives on along that lane,
// not back to the point it made for before (through whatever pinned it), and a bump from before
// the move does not back it off the lane it was set on.
TEST_F(RacerFixture, ARacerPutBackOnTheRoadDrivesOnFromThereAndForgetsTheBumpBeforeIt) {
    game::RoadPoint* pinned = Point(Vector3(0, 0, 60), 0);  // ahead, coasting: it stands
    game::RoadPoint* d = Point(Vector3(100, 0, 0));
    game::RoadPoint* e = Point(Vector3(100, 0, 40));
    game::RoadPoint* f = Point(Vector3(100, 0, 80));
    Link(d, {e});
    Link(e, {f});
    LinkRoads();
    RacerAI* racer = MakeRacer();
    world.Frame();
    ASSERT_EQ(racer->lane.currentTarget.Get(), pinned);
    racer->OnCollisionEnter(engine::Collision{});
    world.RunFor(1.9);
    racer->transform().SetPosition(Vector3(100, RestHeight(), -1));
    ASSERT_TRUE(game::LaneReset::PutOnNearestLane(racer->gameObject(), AreaType::Town));
    EXPECT_EQ(racer->lane.currentTarget.Get(), d);
    EXPECT_EQ(racer->lane.futureTarget.Get(), e);
    bool reversed = false;
    for (int i = 0; i < 150; ++i) {  // 3 s
        Steps(1);
        reversed = reversed || racer->reversing;
    }
    EXPECT_FALSE(reversed);
    const Vector3 p = racer->transform().position();
    EXPECT_GT(p.z, 5.0f);  // on along the lane it was put on
    EXPECT_NEAR(p.x, 100.0f, 2.0f);
    EXPECT_TRUE(racer->lane.currentTarget == e || racer->lane.currentTarget == f);
}

TEST_F(RacerFixture, DrivingIntoAWallStartsTheReversingCheck) {
    Point(Vector3(0, 0, 5000), 1);
    LinkRoads();
    RacerAI* racer = MakeRacer();
    racer->carMasks = 0;  // blind, so it drives straight into the wall
    auto* wall = world.Create("Wall");
    wall->transform().SetPosition(Vector3(0.0f, 1.0f, 15.0f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20.0f, 2.0f, 1.0f));
    world.Frame();
    bool reversed = false;
    for (int i = 0; i < 60 * 8 && !reversed; ++i) {
        world.Frame();
        reversed = racer->reversing;
    }
    EXPECT_TRUE(reversed);
}

// --- visibility and chases ---

TEST_F(RacerFixture, AChaseHidesTheOtherRacersAfterATenthOfASecondAndItsEndShowsTheLevelsRacers) {
    RacerAI* chased = MakeRacer(AreaType::Town, "Chased");
    RacerAI* other = MakeRacer(AreaType::Town, "Other");
    RacerAI* elsewhere = MakeRacer(AreaType::Desert, "Elsewhere");
    auto* camera = world.Create("Main Camera");
    camera->transform().SetRotation(engine::Quat::Euler(20.0f, 130.0f, 0.0f));
    world.Frame();

    chased->SetInChase(true);
    EXPECT_FLOAT_EQ(chased->TopSpeed(), chased->baseSpeed * 1.7f);
    EXPECT_TRUE(chased->hpBar->gameObject().activeSelf());
    game::RacerChaser::OnChaseStarted.Raise();
    world.RunFor(0.05);
    EXPECT_TRUE(other->gameObject().activeSelf());
    world.RunFor(0.1);
    EXPECT_FALSE(other->gameObject().activeSelf());
    EXPECT_TRUE(chased->gameObject().activeSelf());
    EXPECT_FALSE(elsewhere->gameObject().activeSelf());
    // The chased racer's HP bar faces the way the camera looks.
    EXPECT_GT(glm::dot(chased->hpBar->transform().forward(), camera->transform().forward()), 0.999f);

    other->reversing = true;  // left over from before it was hidden
    game::RacerChaser::OnChaseEnded.Raise();
    EXPECT_TRUE(other->gameObject().activeSelf());
    EXPECT_FALSE(other->reversing);
    EXPECT_TRUE(chased->gameObject().activeSelf());
    EXPECT_FALSE(elsewhere->gameObject().activeSelf());
    EXPECT_FALSE(chased->inChase);
    EXPECT_FALSE(chased->hpBar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(chased->TopSpeed(), chased->baseSpeed);
}

TEST_F(RacerFixture, RacersShowOnlyInTheDistrictThePlayerDroveInto) {
    RacerAI* town = MakeRacer(AreaType::Town);
    RacerAI* desert = MakeRacer(AreaType::Desert);
    world.Frame();
    game::BlockingWall::OnChangeArea.Raise(AreaType::Desert);
    EXPECT_FALSE(town->gameObject().activeSelf());
    EXPECT_TRUE(desert->gameObject().activeSelf());
    game::BlockingWall::OnChangeArea.Raise(AreaType::Town);
    EXPECT_TRUE(town->gameObject().activeSelf());
    EXPECT_FALSE(desert->gameObject().activeSelf());
}

TEST_F(RacerFixture, ARemovedRacerLeavesTheListAndTheEvents) {
    RacerAI* a = MakeRacer(AreaType::Town, "A");
    RacerAI* b = MakeRacer(AreaType::Town, "B");
    world.Frame();
    const int started = game::RacerChaser::OnChaseStarted.Count();
    world.scene().Destroy(&a->gameObject());
    world.Frame();
    EXPECT_EQ(RacerAI::AllRacers(), std::vector<RacerAI*>{b});
    EXPECT_EQ(game::RacerChaser::OnChaseStarted.Count(), started - 1);
    game::BlockingWall::OnChangeArea.Raise(AreaType::Town);  // no call into the removed racer
}

}  // namespace

// A racer flipped by a dash or a crash is set back on its wheels after five seconds tilted,
// facing the way it was heading; a wrecked one is left for the spawner.
TEST_F(RacerFixture, AFlippedRacerIsSetBackOnItsWheelsButAWreckIsLeft) {
    RacerAI* racer = MakeRacer(AreaType::Town, "Flipped");
    RacerAI* wreck = MakeRacer(AreaType::Town, "Wreck");
    world.Frame();
    for (RacerAI* r : {racer, wreck}) {
        r->transform().SetPositionAndRotation(r->transform().position() + Vector3(0.0f, 1.5f, 0.0f),
                                              engine::Quat::Euler(0.0f, 90.0f, 180.0f));  // on its roof, heading +x
    }
    wreck->isDestroyed = true;
    world.RunFor(3.5);
    EXPECT_LT(racer->transform().up().y, 0.0f);  // still lying there
    world.RunFor(3.0);
    EXPECT_GT(racer->transform().up().y, 0.9f);
    EXPECT_GT(racer->transform().forward().x, 0.9f);
    EXPECT_LT(wreck->transform().up().y, 0.0f);
}
