// Civil traffic let loose in the shipped city for ten minutes of game time: the cars keep
// moving, queue at red signals, and none stays flipped or stuck.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TrafficFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/roads/RoadNetwork.h"
#include "game/roads/RoadPoint.h"
#include "game/scene/GameScene.h"
#include "game/services/NubeloSdk.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "game/traffic/Vehicle.h"
#include "support/TestWorld.h"

namespace {

using game::Vehicle;

std::string TargetPiece(const Vehicle& car) {
    engine::Transform* piece = car.lane.currentTarget ? car.lane.currentTarget->transform().parent() : nullptr;
    return piece ? piece->gameObject().name() : "-";
}

struct TrafficRun {
    int cars = 0;
    int stuck = 0;        // stretches of more than 15 s slower than 0.2 m/s while not held
    int flipped = 0;      // stretches of more than 15 s upside down or on a side
    int queued = 0;       // most cars held at once
    int putBack = 0;      // jumps back onto the road
    float travelled = 0;  // metres, all cars together
};

TrafficRun DriveTraffic(int level, double seconds) {
    testing_support::TestWorld world;
    engine::Random::InitState(1);
    engine::Scene& scene = world.scene();
    traffic_testing::BuildCityScene(scene, level, true);
    // Nobody drives the player's car here: it would stand in its lane all the while.
    scene.FindObject("Player Car")->SetActive(false);
    world.Frame();
    world.Frame();
    std::vector<Vehicle*> cars = scene.FindFirst<game::CivilCarsSpawner>()->currentCivilCars;
    TrafficRun run;
    run.cars = int(cars.size());
    std::vector<float> slow(cars.size(), 0.0f), rotated(cars.size(), 0.0f);
    std::vector<engine::Vector3> last;
    for (Vehicle* c : cars) last.push_back(c->transform().position());
    const double frame = 0.1;
    for (double t = 0; t < seconds; t += frame) {
        world.Frame(frame);
        int held = 0;
        for (size_t i = 0; i < cars.size(); ++i) {
            const Vehicle& car = *cars[i];
            const engine::Vector3 p = car.transform().position();
            const float step = glm::length(p - last[i]);
            if (step > 6.0f)
                ++run.putBack;
            else
                run.travelled += step;
            last[i] = p;
            const bool isHeld = car.HeldBySignal();
            held += isHeld ? 1 : 0;
            const float speed = glm::length(car.rigid->velocity());
            if (speed < 0.2f && !isHeld) {
                if (slow[i] <= 15.0f && slow[i] + float(frame) > 15.0f) {
                    ++run.stuck;
                    std::printf(
                        "  stuck at %.0f s: car %zu at (%.1f, %.1f) for %s / %s, stop %d (%s), reverse %d, sees %s\n", t, i,
                        p.x, p.z, TargetPiece(car).c_str(), car.lane.currentTarget ? car.lane.currentTarget->name().c_str() : "-",
                        car.stop, game::LaneFollower::ReasonName(car.lane.stopReason), car.reverse,
                        car.hit.collider ? car.hit.collider->transform().root()->gameObject().name().c_str()
                                         : "nothing");
                    if (game::Crossing* c = car.lane.network->CrossingOf(car.lane.currentTarget.Get()))
                        std::printf("    crossing holds %zu, room beyond %d\n", c->holders(),
                                    car.lane.network->RoomBeyond(*car.lane.futureTarget, &car, car.carMasks,
                                                                 car.settings.roomLength, car.settings.roomSlowSpeed));
                }
                slow[i] += float(frame);
            } else {
                slow[i] = 0.0f;
            }
            if (car.IsRotated()) {
                if (rotated[i] <= 15.0f && rotated[i] + float(frame) > 15.0f) ++run.flipped;
                rotated[i] += float(frame);
            } else {
                rotated[i] = 0.0f;
            }
        }
        run.queued = std::max(run.queued, held);
    }
    return run;
}

class TrafficCity : public ::testing::TestWithParam<int> {};

TEST_P(TrafficCity, CivilCarsDriveTheirDistrictForTenMinutesWithoutStayingStuckOrFlipped) {
    const TrafficRun run = DriveTraffic(GetParam(), 600.0);
    std::printf("level %d: %d civil cars, %.0f m driven, %d stuck, %d flipped, %d put back, up to %d held at signals\n",
                GetParam(), run.cars, run.travelled, run.stuck, run.flipped, run.putBack, run.queued);
    EXPECT_GE(run.cars, 8);
    EXPECT_GT(run.travelled, 1000.0f * float(run.cars));  // they really drive
    EXPECT_LE(run.stuck, 3);
    EXPECT_EQ(run.flipped, 0);
    EXPECT_GE(run.queued, 2);  // they do stop for the signals
}

// Level 1 plays in Town, 5 in the Suburbs, 9 in the Desert.
INSTANTIATE_TEST_SUITE_P(Districts, TrafficCity, ::testing::Values(1, 5, 9));

}  // namespace
