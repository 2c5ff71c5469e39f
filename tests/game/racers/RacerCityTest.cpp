// Racers let loose in the shipped city: they keep to the roads of their district.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/roads/RoadParent.h"
#include "game/scene/GameScene.h"
#include "support/TestWorld.h"

namespace game {
void BuildRacers(engine::Scene& scene);
}

namespace {

using game::RacerAI;

float DistanceToRoad(game::RoadParent& roads, const RacerAI& racer) {
    float best = std::numeric_limits<float>::infinity();
    const engine::Vector3 p = racer.transform().position();
    for (game::RoadObject* piece : roads.RoadsDependingOnArea(racer.area))
        for (game::RoadPoint* point : piece->roadPoints) {
            engine::Vector3 d = point->transform().position() - p;
            best = std::min(best, std::sqrt(d.x * d.x + d.z * d.z));
        }
    return best;
}

struct CityRun {
    int excursions = 0;   // stretches of more than 5 s further than 10 m from every road point
    int stalls = 0;       // stretches of more than 10 s without reaching the next point
    float travelled = 0;  // metres, all racers together
    int racers = 0;
};

// Plays the game scene at `level` for `seconds` and watches every racer of the level's district.
CityRun DriveCity(int level, double seconds) {
    testing_support::TestWorld world;
    engine::Random::InitState(1);
    engine::Scene& scene = world.scene();
    {
        engine::Scene::ConstructionScope building(scene);
        game::BuildSpine(scene);
        game::GameData::Instance()->SetLevel(level);
        game::BuildCity(scene);
        game::BuildVehicles(scene);
        game::BuildRacers(scene);
    }
    world.Frame();
    game::RoadParent& roads = *game::RoadParent::Instance();
    std::vector<RacerAI*> racers = scene.FindAll<RacerAI>();
    CityRun run;
    run.racers = int(racers.size());
    std::vector<float> offRoad(racers.size(), 0.0f);
    std::vector<const game::RoadPoint*> target(racers.size(), nullptr);
    std::vector<float> sameTarget(racers.size(), 0.0f);
    std::vector<engine::Vector3> last;
    for (RacerAI* r : racers) last.push_back(r->transform().position());
    const double frame = 0.1;  // five physics steps a frame
    for (double t = 0; t < seconds; t += frame) {
        world.Frame(frame);
        for (size_t i = 0; i < racers.size(); ++i) {
            engine::Vector3 p = racers[i]->transform().position();
            run.travelled += glm::length(p - last[i]);
            last[i] = p;
            // A racer circling a point it cannot reach keeps the same target. One hidden while
            // another is chased is not driving at all: its clock starts again when it is back.
            if (!racers[i]->gameObject().activeInHierarchy()) {
                sameTarget[i] = 0.0f;
            } else if (racers[i]->lane.currentTarget != target[i]) {
                target[i] = racers[i]->lane.currentTarget.Get();
                sameTarget[i] = 0.0f;
            } else {
                if (sameTarget[i] <= 10.0f && sameTarget[i] + float(frame) > 10.0f) ++run.stalls;
                sameTarget[i] += float(frame);
            }
            if (DistanceToRoad(roads, *racers[i]) > 10.0f) {
                if (offRoad[i] <= 5.0f && offRoad[i] + float(frame) > 5.0f) ++run.excursions;
                offRoad[i] += float(frame);
            } else {
                offRoad[i] = 0.0f;
            }
        }
    }
    return run;
}

class RacerCity : public ::testing::TestWithParam<int> {
protected:
};

TEST_P(RacerCity, RacersDriveTheirDistrictForTenMinutesWithoutLeavingTheRoadsOrCirclingAPoint) {
    CityRun run = DriveCity(GetParam(), 600.0);
    std::printf("level %d: %d racers active, %.0f m driven, %d excursions off the road, %d stalls\n", GetParam(),
                run.racers, run.travelled, run.excursions, run.stalls);
    EXPECT_GE(run.racers, 2);
    EXPECT_GT(run.travelled, 1000.0f * float(run.racers));  // they really drive
    EXPECT_LE(run.excursions, 1);
    EXPECT_LE(run.stalls, 6);  // they make their turns instead of circling a corner's points (20 or more did)
}

// Level 1 plays in Town, 5 in the Suburbs, 9 in the Desert.
INSTANTIATE_TEST_SUITE_P(Districts, RacerCity, ::testing::Values(1, 5, 9));

}  // namespace
