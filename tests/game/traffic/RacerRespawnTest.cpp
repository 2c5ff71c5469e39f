// The traffic spawner puts a wrecked racer back: it shrinks away 3 s after the wreck, is gone at
// 3.6 s and stands again at a start of its district, whole and at rest, at 6 s.
#include <gtest/gtest.h>

#include "../racers/RacerFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "game/vehicles/RacerChaser.h"

using namespace racer_testing;

namespace {

class RacerRespawnTest : public RacerFixture {
protected:
    void SetUp() override {
        RacerFixture::SetUp();
        engine::Scene::ConstructionScope scope(world.scene());
        spawner = world.Create("Spawner")->AddComponent<game::CivilCarsSpawner>();
        spawner->racerSpawnPositionsTown = game::CivilCarsSpawner::RacerSpawnPositionsTown();
        spawner->racerSpawnPositionsSuburbs = game::CivilCarsSpawner::RacerSpawnPositionsSuburbs();
        spawner->racerSpawnPositionsDesert = game::CivilCarsSpawner::RacerSpawnPositionsDesert();
        spawner->Initialize();
    }
    // The index of the Town start the racer stands on (it may have rolled a little since), or -1.
    static int StartOf(const RacerAI& racer) {
        const auto& starts = game::CivilCarsSpawner::RacerSpawnPositionsTown();
        for (size_t i = 0; i < starts.size(); ++i)
            if (glm::length(racer.transform().position() - starts[i].position) < 0.5f) return int(i);
        return -1;
    }
    void Wreck(RacerAI& racer) {
        racer.SetInChase(true);
        game::GameUI::HitMultiplier() = 1000;
        racer.OnHit();
    }
    game::CivilCarsSpawner* spawner = nullptr;
};

TEST_F(RacerRespawnTest, AWreckedRacerShrinksAwayAndStandsAgainSixSecondsLater) {
    RacerAI* racer = MakeRacer();
    world.RunFor(1.0);
    Wreck(*racer);  // the level's one wreck: the level is complete as well
    EXPECT_TRUE(racer->isDestroyed);
    EXPECT_TRUE(spawner->levelCompleted);

    world.RunFor(2.9);
    EXPECT_TRUE(racer->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(racer->transform().localScale().x, 1.0f);
    world.RunFor(0.4);
    const float shrinking = racer->transform().localScale().x;
    EXPECT_LT(shrinking, 1.0f);
    EXPECT_GT(shrinking, 0.1f);
    world.RunFor(0.35);  // 3.65 s
    EXPECT_FALSE(racer->gameObject().activeSelf());
    world.RunFor(2.25);  // 5.9 s
    EXPECT_FALSE(racer->gameObject().activeSelf());

    world.RunFor(0.15);  // 6.05 s
    EXPECT_TRUE(racer->gameObject().activeSelf());
    EXPECT_FALSE(racer->isDestroyed);
    EXPECT_FLOAT_EQ(racer->transform().localScale().x, 1.0f);
    EXPECT_GE(StartOf(*racer), 1);  // Town start 0 is the level-1 start
    // At rest when it was put back: a few steps of driving away from the start since.
    EXPECT_LT(glm::length(racer->rb->velocity()), 0.5f);
    EXPECT_LT(glm::length(racer->rb->angularVelocity()), 0.2f);
}

TEST_F(RacerRespawnTest, ARacerPutBackDuringAChaseStaysHiddenUntilTheChaseEnds) {
    RacerAI* racer = MakeRacer();
    world.RunFor(1.0);
    Wreck(*racer);
    world.RunFor(5.0);
    game::RacerChaser::OnChaseStarted.Raise();
    world.RunFor(1.1);
    EXPECT_FALSE(racer->gameObject().activeSelf());
    EXPECT_FALSE(racer->isDestroyed);  // put back all the same
    EXPECT_GE(StartOf(*racer), 1);
    game::RacerChaser::OnChaseEnded.Raise();
    EXPECT_TRUE(racer->gameObject().activeSelf());
}

TEST_F(RacerRespawnTest, PutBackRacersNeverTakeTheFirstTownStart) {
    RacerAI* racer = MakeRacer();
    world.RunFor(1.0);
    for (int i = 0; i < 12; ++i) {
        spawner->RespawnRacer(racer);
        world.RunFor(6.1);
        ASSERT_TRUE(racer->gameObject().activeSelf());
        EXPECT_GE(StartOf(*racer), 1) << i;
    }
}

}  // namespace
