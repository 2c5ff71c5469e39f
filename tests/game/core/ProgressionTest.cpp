// Level progress, the level wrap, upgrades and their events, the derived values.
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "engine/storage/JsonText.h"

namespace {

using game::GameData;
using Progression = GameDataFixture;

// Level 2 needs two racers, so progress 1 is saved and nothing else happens, while progress 2
// completes the level. Completion also empties the shared racer list, which is filled by hand here
// to make that visible.
TEST_F(Progression, TheLastNeededRacerAdvancesTheLevelSavesThenRaisesOnEndLevelOnce) {
    WriteSave(R"({"level":2})");
    GameData* data = MakeGameData();
    auto* racer = world.Create("Racer")->AddComponent<game::RacerAI>();
    game::RacerAI::AllRacers().push_back(racer);
    std::vector<game::UserData> atEvent;
    // The handler reads the file at the moment of the event, so the snapshot shows what was
    // already saved then, not what a later save added.
    data->OnEndLevel.Add([&] { atEvent.push_back(ReadRecord()); });

    data->SetLevelProgress(1);
    EXPECT_TRUE(atEvent.empty());
    EXPECT_EQ(ReadRecord().levelProgress, 1);
    EXPECT_EQ(game::RacerAI::AllRacers().size(), 1u);

    data->SetLevelProgress(2);
    ASSERT_EQ(atEvent.size(), 1u);
    EXPECT_EQ(atEvent[0].level, 3);  // on the disk before any handler runs
    EXPECT_EQ(atEvent[0].levelProgress, 0);
    EXPECT_EQ(data->Level(), 3);
    EXPECT_EQ(data->LevelProgress(), 0);
    EXPECT_EQ(data->CurrentLocation(), game::AreaType::Desert);
    EXPECT_TRUE(game::RacerAI::AllRacers().empty());
}

// A tester's --level start: the record keeps its level through every save until the played
// level is passed, and a restore in between plays on at the tester's level.
TEST_F(Progression, ATestersLevelIsPlayedButNotStoredUntilItIsPassed) {
    WriteSave(R"({"level":1})");
    GameData* data = MakeGameData();
    data->PlayLevel(2);
    EXPECT_EQ(data->Level(), 2);
    EXPECT_EQ(data->CurrentLocation(), game::AreaType::Suburbs);
    data->SetMoney(50);
    // Saving the money writes the whole record, yet the level in it stays 1 while level 2 is being
    // played.
    EXPECT_EQ(ReadRecord().level, 1);
    EXPECT_EQ(ReadRecord().money, 50);
    data->gameObject().SetActive(false);
    data->gameObject().SetActive(true);  // restores from the disk
    EXPECT_EQ(data->Level(), 2);
    // The stored level goes from 1 straight to 3, because passing the played level ends the
    // tester's start and the next save carries the real level again.
    data->SetLevelProgress(2);  // level 2 passed
    EXPECT_EQ(data->Level(), 3);
    EXPECT_EQ(ReadRecord().level, 3);
    EXPECT_FALSE(data->PlaysTesterLevel());
}

TEST_F(Progression, CompletingTheLastRowWrapsToLevelOne) {
    WriteSave(R"({"level":3,"levelProgress":2})");
    GameData* data = MakeGameData();
    int ends = 0;
    data->OnEndLevel.Add([&] { ++ends; });
    // The setter takes the new total, not an increment: 3 of 3 completes the last row, and there
    // is no row 4 to go on to.
    data->SetLevelProgress(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(data->Level(), 1);
    EXPECT_EQ(data->LevelProgress(), 0);
    EXPECT_EQ(ReadRecord().level, 1);
    EXPECT_EQ(ReadRecord().levelProgress, 0);
}

TEST_F(Progression, AStoredProgressThatReachesTheGoalCompletesTheLevelWhileRestoring) {
    WriteSave(R"({"level":2,"levelProgress":2,"money":400})");
    int ends = 0;
    // The handler has to be added before the restore, which has run by the time MakeGameData
    // returns. A subscription made afterwards would miss the event and leave the count at 0.
    GameData* data = MakeGameData([&](GameData& d) { d.OnEndLevel.Add([&] { ++ends; }); });
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(data->Level(), 3);
    EXPECT_EQ(data->LevelProgress(), 0);
    // The level completes in the middle of the restore, and the stored money still has to come
    // through it.
    EXPECT_EQ(data->Money(), 400);
    EXPECT_EQ(ReadRecord().level, 3);
}

TEST_F(Progression, ARowNeedingNoRacersCountsAsNeedingOne) {
    // Index 1 is the row of level 2, as levels count from 1. Taken literally, a need of 0 would be
    // met by the progress of 0 that a new level starts with.
    GameData* data = MakeGameData([](GameData& d) { d.levelsInfo[1].racersNeeded = 0; });
    int ends = 0;
    data->OnEndLevel.Add([&] { ++ends; });
    data->SetLevelProgress(1);  // level 1 done; level 2 must not complete itself on entry
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(data->Level(), 2);
    EXPECT_EQ(data->RacersCountForCurretLevel(), 1);
    data->SetLevelProgress(1);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(data->Level(), 3);
}

TEST_F(Progression, ALevelOutsideTheTableIsAnError) {
    GameData* data = MakeGameData();
    // SetLevel accepts a number past the three rows; the error comes only when a row is looked up.
    data->SetLevel(4);  // as the cheat can
    EXPECT_THROW(data->RacersCountForCurretLevel(), std::out_of_range);
    EXPECT_THROW(data->SetLevelProgress(1), std::out_of_range);
    EXPECT_EQ(ReadRecord().levelProgress, 1);  // saved before the table was read
}

// The expected visuals follow from whole-number division by 4: 3 / 4 is 0 and 4 / 4 is 1, so that
// step brings model 1, while 4 to 5 stays at 1. Followers divide by 2: 1 to 2 goes from 0 to 1 and
// raises the event, 2 to 3 stays at 1. Setting the team to 0 raises nothing, although the count
// falls from 1 to 0.
TEST_F(Progression, UpgradeSettersRaiseTheirEventsAfterSaving) {
    struct Case {
        const char* what;
        void (GameData::*set)(int);
        int from, to;
        std::vector<std::string> events;
    } cases[] = {
        {"speed 3 to 4: a new car model", &GameData::SetSpeedUpgrades, 3, 4, {"speed", "visual 1"}},
        {"speed 4 to 5", &GameData::SetSpeedUpgrades, 4, 5, {"speed"}},
        {"speed 7 to 8", &GameData::SetSpeedUpgrades, 7, 8, {"speed", "visual 2"}},
        {"speed set to 0", &GameData::SetSpeedUpgrades, 3, 0, {"speed"}},
        {"team 1 to 2: a new follower", &GameData::SetTeamUpgrades, 1, 2, {"team"}},
        {"team 2 to 3", &GameData::SetTeamUpgrades, 2, 3, {}},
        {"team set to 0", &GameData::SetTeamUpgrades, 2, 0, {}},
        {"health, any value", &GameData::SetHpUpgrades, 0, 1, {"health"}},
        {"health set to 0", &GameData::SetHpUpgrades, 1, 0, {"health"}},
    };
    GameData* data = MakeGameData();
    std::vector<std::string> events;
    // No case sets -1, so a handler that never ran cannot pass for a correct save.
    int savedSpeed = -1, savedTeam = -1, savedHp = -1;
    auto onDisk = [&] {
        auto r = ReadRecord();
        savedSpeed = r.speedUpgrades;
        savedTeam = r.teamUpgrades;
        savedHp = r.hpUpgrades;
    };
    data->OnSpeedUpgrade.Add([&] { events.push_back("speed"), onDisk(); });
    // The lists are compared in order, so this event has to come after the speed event of the same
    // upgrade.
    data->OnCarVisualChange.Add([&](int index) { events.push_back("visual " + std::to_string(index)); });
    data->OnTeamUpgrade.Add([&] { events.push_back("team"), onDisk(); });
    data->OnHealthUpgrade.Add([&] { events.push_back("health"), onDisk(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        (data->*c.set)(c.from);
        // Setting the starting value can raise events of its own; they are dropped so that only
        // the step under test is compared.
        events.clear();
        (data->*c.set)(c.to);
        EXPECT_EQ(events, c.events);
        // With no event no handler has read the file, and the saved figures would still be those
        // of an earlier case.
        if (!c.events.empty()) {
            int saved = c.set == &GameData::SetSpeedUpgrades  ? savedSpeed
                        : c.set == &GameData::SetTeamUpgrades ? savedTeam
                                                              : savedHp;
            EXPECT_EQ(saved, c.to);
        }
    }
}

// Whole-number division by zero is undefined in C++, so a zero divisor must be caught before
// dividing. With the divisors 4 and 2, the values set here would give index 2 and two followers.
TEST_F(Progression, ADivisorOfZeroGivesIndexZeroAndNoEvent) {
    GameData* data = MakeGameData([](GameData& d) {
        d.newCarVisualLevelsNeeded = 0;
        d.newTeamMemberLevelsNeeded = 0;
    });
    int visuals = 0, teams = 0;
    data->OnCarVisualChange.Add([&](int) { ++visuals; });
    data->OnTeamUpgrade.Add([&] { ++teams; });
    data->SetSpeedUpgrades(8);
    data->SetTeamUpgrades(4);
    EXPECT_EQ(data->MainCarIndex(), 0);
    EXPECT_EQ(data->CurrentTeamMemberCount(), 0);
    EXPECT_EQ(visuals, 0);
    EXPECT_EQ(teams, 0);
}

TEST_F(Progression, DerivedValues) {
    GameData* data = MakeGameData();
    // Without upgrades the offset is exactly 0; the formula used below would give 0 x 2 - 0.3,
    // which is below zero.
    EXPECT_FLOAT_EQ(data->CurrentSpeedOffset(), 0.0f);
    data->SetSpeedUpgrades(3);
    EXPECT_FLOAT_EQ(data->CurrentSpeedOffset(), 5.7f);  // 3 x 2 - 0.3
    EXPECT_EQ(data->MainCarIndex(), 0);
    data->SetSpeedUpgrades(9);
    // 9 / 4 rounds down to 2, and likewise 5 / 2 gives two followers below.
    EXPECT_EQ(data->MainCarIndex(), 2);
    data->SetTeamUpgrades(5);
    EXPECT_EQ(data->CurrentTeamMemberCount(), 2);
    data->SetLevel(2);
    EXPECT_EQ(data->RacerHPForCurretLevel(), 12);
    EXPECT_EQ(data->RacersCountForCurretLevel(), 2);
    EXPECT_EQ(data->CurrentLocation(), game::AreaType::Suburbs);
}

// Money stops at the top of the 32-bit range instead of wrapping round (a tester's 2147483600
// plus a wreck's 400 once read as a debt of two billion) and never goes below zero, in the run
// as on the disk: an amount spent beyond what there is, or a typed value below zero, leaves none.
TEST_F(Progression, MoneyAddedStopsAtTheTopOfThe32BitRangeAndAtZero) {
    constexpr int kMax = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    constexpr int kMin = -kMax - 1;
    GameData* data = MakeGameData();
    // The first case passes the top by 353: 2147483600 + 400 is 2147484000. The fourth adds up to
    // -1 and the fifth to -300, and both must leave 0.
    const struct {
        int money, amount, expected;
    } cases[] = {{2147483600, 400, kMax}, {kMax, 1, kMax},      {kMax - 400, 400, kMax}, {kMax, kMin, 0},
                 {100, -400, 0},          {0, kMin, 0},         {250, 400, 650},         {650, -100, 550}};
    for (const auto& c : cases) {
        data->SetMoney(c.money);
        data->AddMoney(c.amount);
        EXPECT_EQ(data->Money(), c.expected) << c.money << " + " << c.amount;
        // Reads the number from the JSON text itself rather than through UserData, so the check is
        // on what was written.
        EXPECT_EQ(engine::JsonText::Parse(ReadSave())["money"], c.expected);
    }
    for (int typed : {-3, kMin}) {
        data->SetMoney(typed);
        EXPECT_EQ(data->Money(), 0) << typed;
        EXPECT_EQ(engine::JsonText::Parse(ReadSave())["money"], 0) << typed;
    }
    EXPECT_EQ(GameData::SaturatingAdd(kMax, 1), kMax);
    // The plain sum stops at both ends of the int range, not at zero: -2147481896 - 2000 is
    // -2147483896, 248 below the lowest int. The floor of zero belongs to the money methods.
    EXPECT_EQ(GameData::SaturatingAdd(-2147481896, -2000), kMin);
}

}  // namespace
