// The direction arrow: it turns level towards the nearest registered racer, shows after its
// delay, and hides during chases.
#include <gtest/gtest.h>

#include "GuidanceFixture.h"
#include "game/vehicles/RacerChaser.h"

using namespace guidance_testing;

namespace {

class ArrowTest : public GuidanceFixture {};

float Yaw(const engine::Transform& t) {
    const Vector3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(ArrowTest, TheArrowTurnsLevelTowardsTheNearestRacerWhateverItsHeight) {
    game::PathToNearestRacer* arrow = Arrow(Vector3(0.0f, 2.0f, 0.0f));
    std::vector<RacerAI*> racers = Racers(2);
    racers[0]->transform().SetPosition(Vector3(10.0f, 8.0f, 10.0f));     // up a ramp, to the north-east
    racers[1]->transform().SetPosition(Vector3(0.0f, -30.0f, -200.0f));  // far below, south
    arrow->UpdateNearestRacer();
    EXPECT_EQ(arrow->nearestRacer, racers[0]);
    arrow->TurnTowardsRacer();
    EXPECT_NEAR(Yaw(arrow->transform()), 45.0f, 1e-3f);
    EXPECT_NEAR(arrow->transform().forward().y, 0.0f, 1e-5f);

    arrow->nearestRacer = racers[1];
    arrow->TurnTowardsRacer();
    EXPECT_NEAR(std::fabs(Yaw(arrow->transform())), 180.0f, 1e-3f);
    EXPECT_NEAR(arrow->transform().forward().y, 0.0f, 1e-5f);

    // No racer at all: it keeps the way it points.
    arrow->nearestRacer = nullptr;
    arrow->TurnTowardsRacer();
    EXPECT_NEAR(std::fabs(Yaw(arrow->transform())), 180.0f, 1e-3f);
}

TEST_F(ArrowTest, EveryRegisteredRacerCountsAndTiesGoToTheEarlierOne) {
    game::PathToNearestRacer* arrow = Arrow(Vector3(0.0f));
    std::vector<RacerAI*> racers = Racers(3);
    racers[0]->transform().SetPosition(Vector3(50.0f, 0.0f, 0.0f));
    racers[1]->transform().SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    racers[2]->transform().SetPosition(Vector3(0.0f, 0.0f, -20.0f));
    arrow->UpdateNearestRacer();
    EXPECT_EQ(arrow->nearestRacer, racers[1]);
    racers[1]->isDestroyed = true;  // a wrecked racer still registered is still a target
    racers[1]->gameObject().SetActive(false);
    arrow->UpdateNearestRacer();
    EXPECT_EQ(arrow->nearestRacer, racers[1]);
}

TEST_F(ArrowTest, ItShowsTenSecondsInAndTenSecondsAfterAChaseThatCancelledTheWait) {
    game::PathToNearestRacer* arrow = Arrow(Vector3(0.0f, 2.0f, 0.0f));
    std::vector<RacerAI*> racers = Racers(1);
    world.Frame();
    EXPECT_FALSE(arrow->arrow->gameObject().activeSelf());
    world.RunFor(5.0);
    game::RacerChaser::OnChaseStarted.Raise();  // during the first wait: nothing to hide, the show is off
    world.RunFor(8.0);
    EXPECT_FALSE(arrow->arrow->gameObject().activeSelf());
    game::RacerChaser::OnChaseEnded.Raise();
    world.RunFor(9.8);
    EXPECT_FALSE(arrow->arrow->gameObject().activeSelf());
    world.RunFor(0.4);
    EXPECT_TRUE(arrow->arrow->gameObject().activeSelf());
    EXPECT_EQ(arrow->nearestRacer, racers[0]);

    // Shown, it follows the racer every frame and re-chooses every 5 s.
    racers[0]->transform().SetPosition(Vector3(-30.0f, 0.0f, 0.0f));
    world.Frame();
    EXPECT_NEAR(Yaw(arrow->transform()), -90.0f, 1e-3f);

    game::RacerChaser::OnChaseStarted.Raise();
    EXPECT_FALSE(arrow->arrow->gameObject().activeSelf());
    racers[0]->transform().SetPosition(Vector3(30.0f, 0.0f, 0.0f));
    world.Frame();
    EXPECT_NEAR(Yaw(arrow->transform()), -90.0f, 1e-3f);  // no turning during the chase
}

}  // namespace
