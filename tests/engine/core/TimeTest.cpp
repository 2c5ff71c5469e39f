#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "support/TestWorld.h"

using engine::Time;

// A window that loses the focus pauses the game: game time and its fixed steps stand still
// while real time goes on, and the time scale the game set (the garage's tenth) is kept.
TEST(Time, APausedGameStandsStillAndKeepsItsTimeScale) {
    testing_support::TestWorld world;
    Time::setTimeScale(0.1f);
    world.Frames(6, 0.02);
    const double before = Time::timeAsDouble();
    const long steps = Time::fixedStepCount();
    Time::SetPaused(true);
    world.Frames(30, 0.02);
    EXPECT_EQ(Time::timeAsDouble(), before);
    EXPECT_EQ(Time::fixedStepCount(), steps);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    Time::SetPaused(false);
    world.Frames(10, 0.02);
    EXPECT_NEAR(Time::timeAsDouble() - before, 10 * 0.002, 1e-6);
    Time::setTimeScale(1.0f);
}
