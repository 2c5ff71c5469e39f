#include <gtest/gtest.h>

#include "engine/app/RunReport.h"
#include "engine/app/RunStats.h"
#include "game/core/RunFigures.h"
#include "support/TestWorld.h"

using engine::RunReport;
using engine::RunStats;
using game::RunFigures;

// Hidden stretches: the longest one counts, a clear frame ends a stretch, and every hidden frame
// is counted whatever stretch it belongs to.
TEST(RunFigures, HiddenFramesAndTheLongestStretch) {
    struct Case {
        const char* frames;  // h = hidden, c = clear, one frame of 0.1 s each
        long hidden;
        double longest;
    };
    const Case cases[] = {{"", 0, 0.0},        {"cccc", 0, 0.0},   {"hhhh", 4, 0.4},
                          {"hhchhhc", 5, 0.3}, {"chchch", 3, 0.1}, {"hhhcch", 4, 0.3}};
    for (const Case& c : cases) {
        RunStats::Reset();
        for (const char* f = c.frames; *f; ++f) RunFigures::CountCarSight(*f == 'h', 0.1);
        EXPECT_EQ(RunFigures::hiddenFrames(), c.hidden) << c.frames;
        EXPECT_NEAR(RunFigures::longestHiddenSeconds(), c.longest, 1e-9) << c.frames;
    }
}

// The report reads every figure from its one feeder; the level at start is the first one fed.
TEST(RunFigures, TheReportListsTheFedFiguresAndFrameTimes) {
    testing_support::TestWorld world;                                // starts a run: everything counted from zero
    for (int i = 1; i <= 100; ++i) RunStats::CountFrame(double(i));  // 1..100 ms
    RunFigures::SetLevel(3);
    RunFigures::SetLevel(5);
    RunFigures::CountLevelCompleted();
    RunFigures::CountLevelCompleted();
    RunFigures::CountRacerWrecked();
    RunFigures::SetMoney(800);
    RunFigures::SetCivilCars(12);
    RunFigures::CountStuckEvent();
    RunFigures::CountCarSight(true, 0.5);
    RunFigures::CountPlayerStuck(3.0);
    RunFigures::CountPlayerStuck(4.0);  // the same stretch, grown
    RunFigures::CountPlayerStuck(2.0);  // a new one: the longest stretch is what counts, and the sum
    RunFigures::CountPlayerFreed();
    RunFigures::CountOutsideWorldFrame();
    RunFigures::CountOutsideWorldFrame();
    RunFigures::CountFlipped(1.5);
    RunFigures::CountChaseFrame(false);
    RunFigures::CountChaseFrame(true);
    RunFigures::CountWreck(true);
    RunFigures::CountWreck(false);
    RunFigures::CountEscape();
    RunFigures::CountLevelSeconds(61.25);
    RunFigures::CountLevelSeconds(90.0);
    nlohmann::ordered_json r = RunReport::Build(2.5);
    EXPECT_EQ(r["frames"], 100);
    EXPECT_DOUBLE_EQ(r["frameMs"]["mean"].get<double>(), 50.5);
    EXPECT_DOUBLE_EQ(r["frameMs"]["p95"].get<double>(), 95.0);
    EXPECT_DOUBLE_EQ(r["frameMs"]["max"].get<double>(), 100.0);
    EXPECT_DOUBLE_EQ(r["wallSeconds"].get<double>(), 2.5);
    EXPECT_EQ(r["levelAtStart"], 3);
    EXPECT_EQ(r["levelAtEnd"], 5);
    EXPECT_EQ(r["levelsCompleted"], 2);
    EXPECT_EQ(r["racersWrecked"], 1);
    EXPECT_EQ(r["money"], 800);
    EXPECT_EQ(r["civilCars"], 12);
    EXPECT_EQ(r["stuckEvents"], 1);
    EXPECT_EQ(r["carHiddenFrames"], 1);
    EXPECT_DOUBLE_EQ(r["longestHiddenSeconds"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(r["playerStuckSeconds"].get<double>(), 4.0);
    EXPECT_DOUBLE_EQ(r["playerStuckTotalSeconds"].get<double>(), 6.0);
    EXPECT_EQ(r["playerFreed"], 1);
    EXPECT_EQ(r["outsideWorldFrames"], 2);
    EXPECT_DOUBLE_EQ(r["flippedLongestSeconds"].get<double>(), 1.5);
    EXPECT_EQ(r["chaseFrames"], 2);
    EXPECT_EQ(r["racerOffFrameFrames"], 1);
    EXPECT_EQ(r["wrecksOnScreen"], 1);
    EXPECT_EQ(r["escapes"], 1);
    EXPECT_EQ(r["levelSeconds"], nlohmann::ordered_json::array({61.25, 90.0}));

    // A fresh run counts from nothing again; no frames give zero times, not a crash.
    testing_support::TestWorld next;
    nlohmann::ordered_json empty = RunReport::Build(0.0);
    EXPECT_EQ(empty["frames"], 0);
    EXPECT_EQ(empty["frameMs"]["p95"], 0.0);
    EXPECT_EQ(empty["levelAtStart"], 0);
}
