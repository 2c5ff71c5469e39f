// The direction arrow: it turns level towards the pointer's racer, or the nearest one out on the
// road, shows after its delay, and hides during chases.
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

TEST_F(ArrowTest, OnItsOwnItTakesTheNearestActiveWholeRacerAndTiesGoToTheEarlierOne) {
    game::PathToNearestRacer* arrow = Arrow(Vector3(0.0f));
    std::vector<RacerAI*> racers = Racers(3);
    racers[0]->transform().SetPosition(Vector3(50.0f, 0.0f, 0.0f));
    racers[1]->transform().SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    racers[2]->transform().SetPosition(Vector3(0.0f, 0.0f, -20.0f));  // as near, registered later
    arrow->UpdateNearestRacer();
    EXPECT_EQ(arrow->nearestRacer, racers[1]);
    racers[1]->isDestroyed = true;  // wrecked, still registered: no target
    arrow->UpdateNearestRacer();
    EXPECT_EQ(arrow->nearestRacer, racers[2]);
    racers[2]->gameObject().SetActive(false);  // hidden in another district: no target
    arrow->UpdateNearestRacer();
    EXPECT_EQ(arrow->nearestRacer, racers[0]);
    racers[0]->isDestroyed = true;
    arrow->UpdateNearestRacer();
    EXPECT_FALSE(arrow->nearestRacer);
}

// The pointer keeps its racer until the next chase ends, even when another comes nearer; the
// arrow turns to that same racer, and both move on together when it is wrecked. Neither ever
// takes the hidden or the wrecked racer standing nearest to the car.
TEST_F(ArrowTest, TheArrowAndThePointerPointAtTheSameRacer) {
    game::PointerManager* pointer = Pointer();
    game::PathToNearestRacer* arrow = Arrow(Vector3(0.0f, 2.0f, 0.0f));
    arrow->transform().SetParent(&player->transform(), true);
    arrow->pointer = pointer;
    std::vector<RacerAI*> racers = Racers(4);
    player->transform().SetPosition(Vector3(0.0f));
    racers[0]->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));  // hidden
    racers[0]->gameObject().SetActive(false);
    racers[1]->transform().SetPosition(Vector3(-5.0f, 0.0f, 0.0f));  // wrecked
    racers[1]->isDestroyed = true;
    racers[2]->transform().SetPosition(Vector3(0.0f, 0.0f, 30.0f));   // north
    racers[3]->transform().SetPosition(Vector3(0.0f, 0.0f, -60.0f));  // south, further

    auto agree = [&](RacerAI* expected, float yaw) {
        EXPECT_EQ(pointer->ShownRacer(), expected);
        EXPECT_EQ(arrow->nearestRacer, expected);
        EXPECT_NEAR(std::fabs(Yaw(arrow->transform())), yaw, 1e-2f);
    };
    world.RunFor(10.2);  // the arrow is out, the pointer not yet: the arrow chooses alone
    EXPECT_FALSE(pointer->ShownRacer());
    EXPECT_EQ(arrow->nearestRacer, racers[2]);
    world.RunFor(5.0);
    ASSERT_TRUE(Holder()->activeSelf());
    agree(racers[2], 0.0f);

    // The southern racer comes nearer than the pointer's: both stay on the pointer's racer, also
    // past the arrow's own search every 5 s.
    racers[3]->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
    world.RunFor(6.0);
    agree(racers[2], 0.0f);

    racers[2]->isDestroyed = true;
    world.RunFor(0.05);
    agree(racers[3], 180.0f);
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
