#include "game/racers/Breakaway.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using game::Breakaway;

// Runs the clock down for `seconds` in 0.02 s steps, as the physics steps do.
void RunDown(Breakaway& b, float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) b.Tick(0.02f);
}

// A racer waited on breaks away when its clock runs out, and a well-timed hit pulls it back.
TEST(Breakaway, RunsOutForAPlayerWhoWaitsAndAGoodHitPutsItBack) {
    Breakaway b;
    b.Start(2.0f, 6);
    EXPECT_TRUE(b.Running());
    EXPECT_FALSE(b.Warning(1.0f));
    RunDown(b, 1.2f);
    EXPECT_TRUE(b.Warning(1.0f));
    EXPECT_FALSE(b.BreakingAway());
    RunDown(b, 1.0f);
    EXPECT_TRUE(b.BreakingAway());
    b.OnHit(12);  // the best hit fills it again
    EXPECT_FALSE(b.BreakingAway());
    EXPECT_FLOAT_EQ(b.Left(), 2.0f);
    b.Stop();
    EXPECT_FALSE(b.BreakingAway());
    EXPECT_FALSE(b.Running());
}

// What a hit puts back: nothing for the weak ones, the whole clock for x12, shares between,
// never more than the whole clock.
TEST(Breakaway, AHitPutsBackTimeForHowWellItWasTimed) {
    struct Case {
        int multiplier;
        float left;  // of 3 s, from 1 s left
    } cases[] = {{2, 1.0f}, {6, 1.0f}, {8, 2.0f}, {10, 3.0f}, {12, 3.0f}, {24, 3.0f}};
    for (const Case& c : cases) {
        Breakaway b;
        b.Start(3.0f, 6);
        RunDown(b, 2.0f);
        b.OnHit(c.multiplier);
        EXPECT_NEAR(b.Left(), c.left, 1e-3f) << "x" << c.multiplier;
    }
}

// The early levels' clock of 0 s (and a broken one) never runs out; a clock that is not
// running (no chase) ignores time and hits.
TEST(Breakaway, AClockOfNothingNeverRunsOut) {
    for (float seconds : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Breakaway b;
        b.Start(seconds, 6);
        RunDown(b, 60.0f);
        EXPECT_FALSE(b.BreakingAway()) << seconds;
        EXPECT_FALSE(b.Warning(1.0f)) << seconds;
    }
    Breakaway idle;
    RunDown(idle, 10.0f);
    idle.OnHit(12);
    EXPECT_FALSE(idle.BreakingAway());
}

}  // namespace
