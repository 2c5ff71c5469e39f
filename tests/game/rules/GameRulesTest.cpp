// The game's rules as data: the hit bar's judgement across its segments' edges, its best segment
// and where the bots aim, and the rules file (the shipped one, and damaged ones refused with the
// file and the field named).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/autopilot/Autopilot.h"
#include "game/autopilot/NewcomerBot.h"
#include "game/core/GameData.h"
#include "game/rules/GameRules.h"
#include "support/TestWorld.h"

namespace {

using game::GameRules;
using game::HitBarRule;

// A rules file around a bar of the given segments ("[{...},...]") and one upgrade kind.
std::string RulesWith(const std::string& segments, const std::string& upgrades = "") {
    return R"({"hitBar":{"segments":)" + segments + R"(},"upgrades":)" +
           (upgrades.empty() ? R"([{"id":"speed","title":"SPEED","counts":"speedUpgrades"}])" : upgrades) + "}";
}

TEST(HitBarRule, APositionIsJudgedByTheSegmentUnderItAcrossUnevenWidths) {
    // Widths 1, 3 and 2: the segments span [0, 1), [1, 4) and [4, 6].
    const HitBarRule bar = GameRules::Parse(RulesWith(R"([{"width":1,"multiplier":2},{"width":3,"multiplier":7},
                                                         {"width":2,"multiplier":4}])"))
                               .hitBar;
    EXPECT_FLOAT_EQ(bar.TotalWidth(), 6.0f);
    const struct {
        float position;
        int segment;
    } cases[] = {{-5.0f, 0}, {0.0f, 0}, {0.999f, 0}, {1.0f, 1}, {3.999f, 1},
                 {4.0f, 2},  {5.9f, 2}, {6.0f, 2},   {60.0f, 2}};
    const int multipliers[] = {2, 7, 4};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(bar.SegmentAt(c.position), c.segment);
        EXPECT_EQ(bar.StrengthAt(c.position), multipliers[c.segment]);
    }
    EXPECT_EQ(bar.BestSegment(), 1);
    EXPECT_EQ(bar.BestMultiplier(), 7);
    EXPECT_FLOAT_EQ(bar.BestCentre(), 2.5f);
    EXPECT_FLOAT_EQ(game::NewcomerBot::BestAim(bar), 2.5f / 6.0f);

    // Of two equal best segments the leftmost is the one aimed at; a bar of none judges nothing.
    HitBarRule twins;
    twins.segments = {{1.0f, 3}, {1.0f, 5}, {1.0f, 5}};
    EXPECT_EQ(twins.BestSegment(), 1);
    EXPECT_EQ(HitBarRule{}.SegmentAt(0.5f), -1);
    EXPECT_EQ(HitBarRule{}.StrengthAt(0.5f), 0);
}

// The shipped bar and one whose best segment is twice as wide: the autopilot's presses follow the
// best segment's middle and its width, and the newcomer's aim follows its middle.
TEST(HitBarRule, AWiderBestSegmentMovesAndWidensWhereTheBotsPress) {
    const HitBarRule shipped = GameRules::Load(GameRules::DefaultPath()).hitBar;
    HitBarRule wider = shipped;
    const int best = shipped.BestSegment();
    wider.segments[size_t(best)].width *= 2.0f;
    const float within = game::Autopilot().aimWithin;  // as the scene's autopilot has it
    for (const HitBarRule* bar : std::initializer_list<const HitBarRule*>{&shipped, &wider}) {
        const float centre = bar->BestCentre();
        const float reach = within * bar->WidthOf(best);
        EXPECT_GT(bar->StartOf(best) + bar->WidthOf(best) - centre, reach) << "the presses stay inside the segment";
        EXPECT_TRUE(game::Autopilot::PressesAt(*bar, centre, within));
        EXPECT_TRUE(game::Autopilot::PressesAt(*bar, centre + 0.9f * reach, within));
        EXPECT_FALSE(game::Autopilot::PressesAt(*bar, centre + 1.1f * reach, within));
        EXPECT_FALSE(game::Autopilot::PressesAt(*bar, centre - 1.1f * reach, within));
        EXPECT_EQ(bar->StrengthAt(centre + 0.9f * reach), bar->BestMultiplier());
    }
    // The wider segment's middle lies further right, and so do the presses past the narrow reach.
    const float narrowReach = within * shipped.WidthOf(best);
    EXPECT_GT(wider.BestCentre(), shipped.BestCentre());
    EXPECT_FALSE(game::Autopilot::PressesAt(shipped, wider.BestCentre(), within));
    EXPECT_TRUE(game::Autopilot::PressesAt(wider, wider.BestCentre() + 1.5f * narrowReach, within));
    EXPECT_NE(game::NewcomerBot::BestAim(wider), game::NewcomerBot::BestAim(shipped));
}

TEST(GameRules, TheShippedFileHasABarAndKindsThatCountSaveCounters) {
    const GameRules rules = GameRules::Load(GameRules::DefaultPath());
    EXPECT_GT(rules.hitBar.Count(), 1);
    ASSERT_FALSE(rules.upgrades.empty());
    for (const game::UpgradeKind& kind : rules.upgrades) {
        SCOPED_TRACE(kind.id);
        EXPECT_TRUE(game::GameData::IsUpgradeCounter(kind.counts));
        EXPECT_FALSE(kind.title.empty());
        EXPECT_GT(kind.PriceAfter(1), kind.PriceAfter(0)) << "each purchase costs more";
    }
}

TEST(GameRules, ADamagedFileIsRefusedNamingTheFileAndTheField) {
    const std::string kind = R"({"id":"speed","title":"SPEED","counts":"speedUpgrades"})";
    const std::string bar = R"([{"width":1,"multiplier":2}])";
    const struct {
        const char* what;
        std::string text;
        const char* expected;
    } cases[] = {
        {"not JSON", "{\"hitBar\":", "rules.json"},
        {"no bar", R"({"upgrades":[)" + kind + "]}", "hitBar"},
        {"a bar of no segments", RulesWith("[]"), "hitBar.segments: expected at least one segment"},
        {"a segment of no width", RulesWith(R"([{"width":0,"multiplier":2}])"), "width: expected more than 0"},
        {"a segment that takes nothing", RulesWith(R"([{"width":1,"multiplier":0}])"), "multiplier: expected 1"},
        {"a width that is no number", RulesWith(R"([{"width":"wide"}])"), "width"},
        {"no kinds", R"({"hitBar":{"segments":)" + bar + "}}", "upgrades"},
        {"an empty table", RulesWith(bar, "[]"), "upgrades: expected at least one kind"},
        {"a kind of no name", RulesWith(bar, R"([{"counts":"hpUpgrades"}])"), "id: expected a name"},
        {"a kind twice", RulesWith(bar, "[" + kind + "," + kind + "]"), "'speed' twice"},
        {"a negative price", RulesWith(bar, R"([{"id":"a","counts":"hpUpgrades","basePrice":-1}])"), "basePrice"},
        {"a purchase that raises nothing", RulesWith(bar, R"([{"id":"a","counts":"hpUpgrades","raisesBy":0}])"),
         "raisesBy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            GameRules::Parse(c.text, "rules.json");
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("rules.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
    try {
        GameRules::Load("/nonexistent/rules.json");
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/rules.json"), std::string::npos) << e.what();
    }
}

TEST(GameRules, AKindCountsOnlyASaveCounter) {
    testing_support::TestWorld world;
    auto* data = world.Create("GameData")->AddComponent<game::GameData>();
    data->SetUpgradeCount("teamUpgrades", 3);
    EXPECT_EQ(data->TeamUpgrades(), 3);
    EXPECT_EQ(data->UpgradeCount("teamUpgrades"), 3);
    EXPECT_FALSE(game::GameData::IsUpgradeCounter("money"));
    EXPECT_THROW(data->SetUpgradeCount("money", 5), std::invalid_argument);
    EXPECT_EQ(data->Money(), 0);
}

}  // namespace
