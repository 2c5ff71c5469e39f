// The traffic spawner: spawn pieces, points for the other districts, moving with the player,
// and hiding and showing the cars around chases only while the camera does not see them.
#include <gtest/gtest.h>

#include <set>

#include "TrafficFixture.h"
#include "engine/app/RunStats.h"
#include "game/core/RunFigures.h"
#include "engine/camera/Camera.h"
#include "engine/random/Random.h"
#include "game/traffic/BlockingWall.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "game/vehicles/RacerChaser.h"

using namespace traffic_testing;
using game::CivilCarsSpawner;

namespace {

class SpawnerTest : public TrafficFixture {
protected:
    // `count` straight pieces in a row along x, 100 m apart, each with one lane.
    std::vector<RoadObject*> Row(AreaType area, float z, int count) {
        std::vector<RoadObject*> pieces;
        for (int i = 0; i < count; ++i) {
            const Vector3 at(100.0f * float(i), 0.0f, z);
            Lane(area, at);
            pieces.push_back(roads->RoadsDependingOnArea(area).back());
        }
        return pieces;
    }
    CivilCarsSpawner* Spawner(int cars) {
        engine::Scene::ConstructionScope scope(world.scene());
        spawner = world.Create("Spawner")->AddComponent<CivilCarsSpawner>();
        spawner->neededCivilCars = cars;
        spawner->civilPrefab = CivilCar();
        return spawner;
    }
    // Starts the level's traffic, as the game flow does on a level load.
    std::vector<Vehicle*> Start(int cars) {
        Spawner(cars)->Initialize();
        world.Frame();
        return spawner->currentCivilCars;
    }
    static RoadObject* PieceOf(const RoadPoint* p) {
        return p->transform().parent()->gameObject().GetComponent<RoadObject>();
    }
    CivilCarsSpawner* spawner = nullptr;
};

TEST_F(SpawnerTest, CarsStartOnDistinctStraightSpawnablePieces) {
    std::vector<RoadObject*> pieces = Row(AreaType::Town, 0.0f, 6);
    Piece(AreaType::Town, Vector3(0, 0, 50), RoadObject::RoadType::Corner);
    Point(roads->childRoadsTown.back(), Vector3(0, 0, 50));
    pieces[2]->notSpawnable = true;
    for (uint32_t seed : {1u, 2u, 3u}) {
        engine::Random::InitState(seed);
        std::vector<Vehicle*> cars = Start(4);
        ASSERT_EQ(cars.size(), 4u);
        std::set<RoadObject*> used;
        for (Vehicle* car : cars) {
            RoadObject* piece = PieceOf(car->pointDependingOnArea.at(AreaType::Town).Get());
            EXPECT_EQ(piece->roadType, RoadObject::RoadType::Straight);
            EXPECT_FALSE(piece->notSpawnable);
            used.insert(piece);
            // Created above the piece's first point, at the placement height.
            EXPECT_EQ(car->pointDependingOnArea.at(AreaType::Town), piece->roadPoints[0]);
        }
        EXPECT_EQ(used.size(), 4u) << "seed " << seed;
        for (Vehicle* car : cars) world.scene().Destroy(&car->gameObject());
        world.scene().Destroy(&spawner->gameObject());
        world.Frame();
    }
}

TEST_F(SpawnerTest, ADistrictWithFewerPiecesThanCarsGetsOneCarAPiece) {
    Row(AreaType::Town, 0.0f, 3);
    EXPECT_EQ(Start(5).size(), 3u);
    spawner->Initialize();  // a second start of the same level adds nothing
    world.Frame();
    EXPECT_EQ(spawner->currentCivilCars.size(), 3u);
    EXPECT_EQ(spawner->RandomPointsInArea(AreaType::Desert).size(), 0u);
}

struct OtherAreasCase {
    int level;
    std::vector<AreaType> held;  // districts every car holds a point in
};

TEST_F(SpawnerTest, CarsHoldPointsForTheDistrictsReachableFromTheLevelsDistrict) {
    Row(AreaType::Town, 0.0f, 4);
    Row(AreaType::Suburbs, 300.0f, 4);
    Row(AreaType::Desert, 600.0f, 4);
    const OtherAreasCase cases[] = {
        {1, {AreaType::Town}},
        {2, {AreaType::Suburbs, AreaType::Town, AreaType::Desert}},
        {3, {AreaType::Desert, AreaType::Town}},
    };
    for (const OtherAreasCase& c : cases) {
        SCOPED_TRACE(c.level);
        data->SetLevel(c.level);
        std::vector<Vehicle*> cars = Start(3);
        ASSERT_EQ(cars.size(), 3u);
        for (AreaType area : c.held) {
            std::set<RoadPoint*> points;
            for (Vehicle* car : cars) {
                ASSERT_EQ(car->pointDependingOnArea.count(area), 1u) << game::AreaName(area);
                RoadPoint* p = car->pointDependingOnArea.at(area).Get();
                EXPECT_EQ(PieceOf(p)->AreaType, area);
                points.insert(p);
            }
            EXPECT_EQ(points.size(), cars.size());
        }
        for (Vehicle* car : cars) EXPECT_EQ(car->pointDependingOnArea.size(), c.held.size());
        for (Vehicle* car : cars) world.scene().Destroy(&car->gameObject());
        world.scene().Destroy(&spawner->gameObject());
        world.Frame();
    }
}

TEST_F(SpawnerTest, ThePlayersChangeOfDistrictMovesEveryCar) {
    Row(AreaType::Town, 0.0f, 3);
    Row(AreaType::Suburbs, 300.0f, 3);
    data->SetLevel(2);  // a Suburbs level: the cars hold Town points
    std::vector<Vehicle*> cars = Start(3);
    game::BlockingWall::OnChangeArea.Raise(AreaType::Town);
    for (Vehicle* car : cars) {
        EXPECT_EQ(car->currentArea, AreaType::Town);
        EXPECT_LT(std::fabs(car->transform().position().z), 10.0f);
    }
    game::BlockingWall::OnChangeArea.Raise(AreaType::Suburbs);
    for (Vehicle* car : cars) EXPECT_EQ(car->currentArea, AreaType::Suburbs);

    // Removed with its scene object, the spawner hears no more of it.
    world.scene().Destroy(&spawner->gameObject());
    world.Frame();
    game::BlockingWall::OnChangeArea.Raise(AreaType::Town);
    for (Vehicle* car : cars) EXPECT_EQ(car->currentArea, AreaType::Suburbs);
}

// Two cars, one in front of the camera and one behind it.
class VisibilityTest : public SpawnerTest {
protected:
    void SetUp() override {
        SpawnerTest::SetUp();
        Lane(AreaType::Town, Vector3(0.0f, 0.0f, 40.0f));
        Lane(AreaType::Town, Vector3(0.0f, 0.0f, -40.0f));
        auto* object = world.Create("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<engine::Camera>();
        camera->aspectOverride = 1.0f;
        camera->transform().SetPositionAndRotation(Vector3(0.0f, 5.0f, 0.0f), engine::Quat::identity);  // looks +z
        cars = Start(2);
        ASSERT_EQ(cars.size(), 2u);
        world.RunFor(0.5);
        seen = cars[0]->transform().position().z > 0.0f ? cars[0] : cars[1];
        unseen = seen == cars[0] ? cars[1] : cars[0];
    }
    void LookAway() { camera->transform().SetRotation(engine::Quat::Euler(0.0f, 90.0f, 0.0f)); }
    engine::Camera* camera = nullptr;
    std::vector<Vehicle*> cars;
    Vehicle* seen = nullptr;
    Vehicle* unseen = nullptr;
};

TEST_F(VisibilityTest, AfterAChaseCarsComeBackOnlyOutOfTheCamerasView) {
    game::RacerChaser::OnChaseStarted.Raise();
    for (Vehicle* car : cars) EXPECT_FALSE(car->gameObject().activeSelf());  // at once, by themselves
    world.RunFor(3.0);

    game::RacerChaser::OnChaseEnded.Raise();
    world.RunFor(0.15);
    EXPECT_FALSE(unseen->gameObject().activeSelf());
    world.RunFor(0.1);  // the first pass, 0.2 s after the end
    EXPECT_TRUE(unseen->gameObject().activeSelf());
    EXPECT_FALSE(seen->gameObject().activeSelf());  // its last box is in view: it waits
    EXPECT_EQ(spawner->carsNeededToRecheckVisibility, 1);
    EXPECT_TRUE(seen->NeedsToBeRechecked);

    world.RunFor(1.0);  // the second pass: still in view
    EXPECT_FALSE(seen->gameObject().activeSelf());
    LookAway();
    world.RunFor(0.9);
    EXPECT_FALSE(seen->gameObject().activeSelf());  // passes come a second apart
    world.RunFor(0.2);
    EXPECT_TRUE(seen->gameObject().activeSelf());
    EXPECT_EQ(spawner->carsNeededToRecheckVisibility, 0);
    EXPECT_FALSE(seen->NeedsToBeRechecked);
}

// A car moved while hidden (put back on the road, carried along a district) is judged where it now
// stands: the one moved into view waits, the one moved out of it comes back at once; and the run
// report hears of every car shown, none of them in view.
TEST_F(VisibilityTest, ACarMovedWhileHiddenIsShownOnlyOutOfView) {
    engine::RunStats::Reset();
    game::RacerChaser::OnChaseStarted.Raise();
    world.RunFor(3.0);
    const Vector3 seenAt = seen->transform().position();
    seen->transform().SetPosition(unseen->transform().position());
    unseen->transform().SetPosition(seenAt);  // now in front of the camera
    game::RacerChaser::OnChaseEnded.Raise();
    world.RunFor(0.3);
    EXPECT_TRUE(seen->gameObject().activeSelf());
    EXPECT_FALSE(unseen->gameObject().activeSelf());
    world.RunFor(2.0);
    EXPECT_FALSE(unseen->gameObject().activeSelf());
    LookAway();
    world.RunFor(1.1);
    EXPECT_TRUE(unseen->gameObject().activeSelf());
    world.Frame();
    EXPECT_EQ(game::RunFigures::carsShown(), 2);
    EXPECT_EQ(game::RunFigures::shownInView(), 0);
}

TEST_F(VisibilityTest, AChaseEventRestartsThePassesWithAFreshCount) {
    game::RacerChaser::OnChaseStarted.Raise();
    world.RunFor(0.3);
    EXPECT_EQ(spawner->carsNeededToRecheckVisibility, 1);  // the seen car is rechecked until it leaves the view
    game::RacerChaser::OnChaseEnded.Raise();
    world.RunFor(0.3);
    EXPECT_EQ(spawner->carsNeededToRecheckVisibility, 1);  // not 2: the first routine was stopped
    LookAway();
    world.RunFor(1.0);
    for (Vehicle* car : cars) EXPECT_TRUE(car->gameObject().activeSelf());
}

TEST_F(VisibilityTest, OnceTheLevelIsCompleteChasesStillHideTheCarsButNoneComeBack) {
    data->OnEndLevel.Raise();
    EXPECT_TRUE(spawner->levelCompleted);
    game::RacerChaser::OnChaseStarted.Raise();
    for (Vehicle* car : cars) EXPECT_FALSE(car->gameObject().activeSelf());
    game::RacerChaser::OnChaseEnded.Raise();
    world.RunFor(3.0);
    for (Vehicle* car : cars) EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_EQ(spawner->carsNeededToRecheckVisibility, 0);  // the chase's routine ended before its first pass
}

}  // namespace
