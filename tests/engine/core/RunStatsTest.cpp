#include <gtest/gtest.h>

#include "engine/app/RunReport.h"
#include "engine/app/RunStats.h"
#include "engine/log/Debug.h"

using engine::RunReport;
using engine::RunStats;
using Kind = RunStats::Kind;

// The report: the frame loop's figures first, then each declared figure in the order declared,
// written as its kind says (rows padded to the longest, running state left out), then the log's
// counts; a new run (Reset) zeroes every value and keeps the declarations.
TEST(RunStats, TheReportWritesDeclaredFiguresInOrderByKind) {
    RunStats::Reset();
    const RunStats::Figure wrecks = RunStats::Declare("wrecks", Kind::Whole);
    const RunStats::Figure jam = RunStats::Declare("jamSeconds", Kind::Seconds);
    const RunStats::Figure stretch = RunStats::Declare("stretch", Kind::Unlisted);
    const RunStats::Figure laps = RunStats::Declare("lapSeconds", Kind::SecondsList);
    const RunStats::Figure chases = RunStats::Declare("chasesBy", Kind::Row);
    const RunStats::Figure escapes = RunStats::Declare("escapesBy", Kind::Row);
    EXPECT_EQ(RunStats::Declare("wrecks", Kind::Whole), wrecks);  // the same name, the same figure

    RunStats::Add(wrecks);
    RunStats::Add(wrecks, 2);
    RunStats::AddSeconds(jam, 0.12345);
    RunStats::AddSeconds(jam, 1.0);
    RunStats::SetSeconds(stretch, 9.0);
    RunStats::Append(laps, 61.2504);
    RunStats::AddAt(chases, 3);
    RunStats::AddAt(chases, 3);
    RunStats::AddAt(chases, 0);  // no such index: nothing counted
    RunStats::AddAt(escapes, 1);
    RunStats::CountFrame(4.0);

    nlohmann::ordered_json r = RunReport::Build(1.0);
    std::vector<std::string> keys;
    for (auto it = r.begin(); it != r.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected = {"gameSeconds", "wallSeconds", "frames",      "frameMs",
                                               "wrecks",      "jamSeconds",  "lapSeconds",  "chasesBy",
                                               "escapesBy",   "errorLines",  "warningLines"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(r["frames"], 1);
    EXPECT_EQ(r["wrecks"], 3);
    EXPECT_DOUBLE_EQ(r["jamSeconds"].get<double>(), 1.123);
    EXPECT_EQ(r["lapSeconds"], nlohmann::ordered_json::array({61.25}));
    EXPECT_EQ(r["chasesBy"], nlohmann::ordered_json::array({0, 0, 2}));
    EXPECT_EQ(r["escapesBy"], nlohmann::ordered_json::array({1, 0, 0}));

    RunStats::Reset();
    nlohmann::ordered_json fresh = RunReport::Build(0.0);
    EXPECT_EQ(fresh["wrecks"], 0);
    EXPECT_EQ(fresh["jamSeconds"], 0.0);
    EXPECT_EQ(RunStats::seconds(stretch), 0.0);
    EXPECT_EQ(fresh["lapSeconds"], nlohmann::ordered_json::array());
    EXPECT_EQ(fresh["chasesBy"], nlohmann::ordered_json::array());
    EXPECT_EQ(fresh["frames"], 0);
}
