/*
 * Feeds the level table's parser short JSON texts and checks the rows it builds, then loads the
 * shipped files from disk. Each parse gets a label as its second argument, which stands in for the
 * file name in messages. Two kinds of bad input are kept apart: a count out of range is corrected
 * with a warning and parsing goes on, while an unusable table throws a runtime_error. The last
 * test reads real data, so an edit to the shipped table or settings can fail it with no code
 * changed.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/core/GameData.h"
#include "game/core/GameDataSettings.h"
#include "game/core/LevelTable.h"
#include "support/TestWorld.h"

namespace {

using game::AreaType;
using game::LevelTable;

TEST(LevelTable, ReadsDistrictsByNameOrNumber) {
    LevelTable table = LevelTable::Parse(
        R"({"levelsInfo":[{"racersHP":10,"racersNeeded":1,"AreaType":"Town"},)"
        R"({"racersHP":12,"racersNeeded":2,"AreaType":"Desert"},{"racersHP":14,"racersNeeded":3,"AreaType":1}]})",
        "test");
    ASSERT_EQ(table.levelsInfo.size(), 3u);
    EXPECT_EQ(table.levelsInfo[0].AreaType, AreaType::Town);
    EXPECT_EQ(table.levelsInfo[1].AreaType, AreaType::Desert);
    EXPECT_EQ(table.levelsInfo[1].racersHP, 12);
    EXPECT_EQ(table.levelsInfo[2].AreaType, AreaType::Suburbs);
    EXPECT_EQ(table.levelsInfo[2].racersNeeded, 3);
}

// A row's counts keep to their ranges: fewer than one racer counts as one, and 2^31 - 1 (once a
// progress bar of two billion segments) as the most a level asks for; each is logged.
TEST(LevelTable, ARowsCountsOutsideTheirRangesAreBroughtIntoThemAndLogged) {
    testing_support::LogCapture log;
    LevelTable table = LevelTable::Parse(
        R"({"levelsInfo":[{"racersNeeded":0},{"racersNeeded":-2},{"racersNeeded":2},)"
        R"({"racersNeeded":2147483647,"racersHP":-1}]})",
        "test");
    EXPECT_EQ(table.levelsInfo[0].racersNeeded, 1);
    EXPECT_EQ(table.levelsInfo[1].racersNeeded, 1);
    EXPECT_EQ(table.levelsInfo[2].racersNeeded, 2);
    EXPECT_EQ(table.levelsInfo[3].racersNeeded, game::LevelInfo::kMostRacersNeeded);
    EXPECT_EQ(table.levelsInfo[3].racersHP, 1);
    // Four corrections, two of them on the last row: 0, -2, 2147483647 and the racersHP of -1. The
    // row asking for 2 logs nothing, and neither does a racersHP that is left out.
    EXPECT_EQ(log.Count("LevelTable : levelsInfo["), 4);
    EXPECT_EQ(log.Count("Warning:"), 4);
}

TEST(LevelTable, ABrokenTableIsAClearError) {
    const char* cases[] = {
        R"({"levelsInfo":[]})",
        R"({})",
        R"({"levelsInfo":[{"AreaType":"Moon"}]})",
        R"({"levelsInfo":[{"AreaType":5}]})",
        R"({"levelsInfo":[{"racersHP":"many"}]})",
        R"({"levelsInfo":[)",
    };
    for (const char* text : cases) {
        try {
            LevelTable::Parse(text, "levels-under-test.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            // The message has to carry the label given to Parse, so that a broken file can be
            // found from the error alone. An exception of another type passes this catch and fails
            // the test.
            EXPECT_NE(std::string(e.what()).find("levels-under-test.json"), std::string::npos) << e.what();
        }
    }
    testing_support::TempDir dir;
    EXPECT_THROW(LevelTable::Load(dir.path() + "/none.json"), std::runtime_error);
    EXPECT_THROW(game::GameDataSettings::Load(dir.path() + "/none.json"), std::runtime_error);
}

// The table and tunables the game ships with: a gentle start, every district, and a speed
// upgrade that is worth its price.
TEST(LevelTable, TheShippedDataStartsGentlyAndUsesEveryDistrict) {
    LevelTable table = LevelTable::Load(LevelTable::DefaultPath());
    ASSERT_GE(table.levelsInfo.size(), 10u);
    EXPECT_EQ(table.levelsInfo[0].racersNeeded, 1);
    EXPECT_EQ(table.levelsInfo[0].AreaType, AreaType::Town);
    std::set<AreaType> areas;
    for (const auto& row : table.levelsInfo) {
        areas.insert(row.AreaType);
        EXPECT_GE(row.racersHP, 1);
    }
    // The set keeps one entry per district however many rows use it, so 3 means Town, Suburbs and
    // Desert each appear.
    EXPECT_EQ(areas.size(), 3u);

    game::GameDataSettings settings = game::GameDataSettings::Load(game::GameDataSettings::DefaultPath());
    EXPECT_GT(settings.speedOffsetPerLevel, 1.0f);
    // This and the next setting are divisors: at 0 the derived index stays 0 and no upgrade would
    // ever bring a follower or a new car.
    EXPECT_GT(settings.newTeamMemberLevelsNeeded, 0);
    EXPECT_GT(settings.newCarVisualLevelsNeeded, 0);
    EXPECT_FALSE(settings.ClearUserData);
}

}  // namespace
