// The save record on the disk: first start, restore, damaged files, unwritable folders.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "GameDataFixture.h"
#include "engine/time/Time.h"
#include "game/core/SaveNotice.h"
#include "game/save/SettingsUtils.h"
#include "support/FaultyDisk.h"

namespace {

using game::GameData;
namespace fs = std::filesystem;

const char* kDefaultRecord =
    R"({"dataVersion":7,"level":1,"levelProgress":0,"questionIndex":0,"questionIndexObstacle":0,"zone":1,)"
    R"("bestScore":0,"attempt":0,"money":0,"sound":true,"music":true,"soundVolume":1.0,"musicVolume":1.0,)"
    R"("vibration":true,"speedUpgrades":0,"hpUpgrades":0,"teamUpgrades":0,"mainCarState":0.0,)"
    R"("tutorialStepsCompleted":0})";

using SaveRecord = GameDataFixture;

TEST_F(SaveRecord, FirstStartCreatesTheFolderAndWritesTheDefaultRecordCompactly) {
    ASSERT_FALSE(fs::exists(world.dataDir() + "/data"));
    GameData* data = MakeGameData();
    EXPECT_EQ(ReadSave(), kDefaultRecord);
    EXPECT_EQ(data->Level(), 1);
    EXPECT_EQ(world.log().Count("Error:"), 0);
}

TEST_F(SaveRecord, RestoresTheStoredGameAndRewritesWhatIsNotRestored) {
    WriteSave(R"({"dataVersion":99,"level":2,"levelProgress":1,"questionIndex":5,"questionIndexObstacle":6,)"
              R"("zone":3,"bestScore":77,"attempt":4,"money":1234,"sound":false,"music":false,"soundVolume":0.5,)"
              R"("musicVolume":0.25,"vibration":false,"speedUpgrades":5,"hpUpgrades":2,"teamUpgrades":3,)"
              R"("mainCarState":2.5,"tutorialStepsCompleted":3})");
    GameData* data = MakeGameData();
    EXPECT_EQ(data->Level(), 2);
    EXPECT_EQ(data->LevelProgress(), 1);
    EXPECT_EQ(data->Zone(), 3);
    EXPECT_EQ(data->BestScore(), 77);
    EXPECT_EQ(data->Attempt(), 4);
    EXPECT_EQ(data->Money(), 1234);
    EXPECT_FALSE(data->Sound());
    EXPECT_FALSE(data->Music());
    EXPECT_EQ(data->SoundVolume(), 0.5f);
    EXPECT_EQ(data->MusicVolume(), 0.25f);
    EXPECT_FALSE(data->Vibration());
    EXPECT_EQ(data->SpeedUpgrades(), 5);
    EXPECT_EQ(data->HpUpgrades(), 2);
    EXPECT_EQ(data->TeamUpgrades(), 3);
    EXPECT_EQ(data->MainCarState(), 2.5f);
    EXPECT_EQ(data->TutorialStepsCompleted(), 3);
    // The two question counters come back as 0 and the version is the live one.
    EXPECT_EQ(ReadSave(),
              R"({"dataVersion":7,"level":2,"levelProgress":1,"questionIndex":0,"questionIndexObstacle":0,)"
              R"("zone":3,"bestScore":77,"attempt":4,"money":1234,"sound":false,"music":false,"soundVolume":0.5,)"
              R"("musicVolume":0.25,"vibration":false,"speedUpgrades":5,"hpUpgrades":2,"teamUpgrades":3,)"
              R"("mainCarState":2.5,"tutorialStepsCompleted":3})");
}

TEST_F(SaveRecord, AnOlderFileMissingKeysKeepsTheDefaultsAndIgnoresUnknownKeys) {
    WriteSave(R"({"level":3,"money":50,"retiredField":true})");
    GameData* data = MakeGameData();
    EXPECT_EQ(data->Level(), 3);
    EXPECT_EQ(data->Money(), 50);
    EXPECT_EQ(data->Zone(), 1);
    EXPECT_TRUE(data->Sound());
    EXPECT_EQ(ReadSave().find("retiredField"), std::string::npos);
    EXPECT_EQ(ReadRecord().dataVersion, 7);
}

// A file that cannot be read as the record is set aside whole and play starts from the
// defaults, as after any failed read: nothing is written and no upgrade event is raised until the
// player changes something, and the one log line stays short whatever the file holds.
TEST_F(SaveRecord, ADamagedFileIsSetAsideAndPlayStartsFromDefaultsWithoutWriting) {
    const std::string tenMegabytes(10 << 20, 'x');
    const std::string damaged[] = {
        R"({"level":2,"money":)",  // cut off mid-save by an older version
        R"(not json at all)",
        R"({"level":2,"money":"lots"})",  // a value of the wrong kind
        R"({"level":1.5})",
        R"([1,2,3])",
        "{\"level\":" + std::string(100000, '[') + "}",                             // cut off deep down
        "{\"level\":" + std::string(100000, '[') + std::string(100000, ']') + "}",  // crashed every start once
        std::string("{\"level\":3,\"money\":500}\0garbage", 32),                    // a NUL byte and more after it
        "{\"money\":\"" + tenMegabytes + "\"}",                                     // would have been a 10 MB log line
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 60));
        fs::remove_all(world.dataDir() + "/data");
        WriteSave(text);
        world.log().Clear();
        testing_support::FaultyDisk disk;
        int events = 0;
        GameData* data = MakeGameData([&](GameData& d) {
            d.OnSpeedUpgrade.Add([&] { ++events; });
            d.OnHealthUpgrade.Add([&] { ++events; });
            d.OnEndLevel.Add([&] { ++events; });
        });
        EXPECT_EQ(engine::File::ReadAllText(DamagedPath(), 64u << 20).value_or(""), text);
        EXPECT_FALSE(fs::exists(SavePath()));
        EXPECT_EQ(disk.saves(), 0);
        EXPECT_EQ(events, 0);
        ASSERT_EQ(world.log().Count("SettingsUtils : "), 1);
        EXPECT_LT(world.log().lines().back().size(), 600u);
        EXPECT_EQ(data->Level(), 1);
        EXPECT_EQ(data->Money(), 0);
        data->SetMoney(400);  // the first change writes the whole record
        EXPECT_EQ(disk.saves(), 1);
        EXPECT_EQ(ReadRecord().money, 400);
    }
}

TEST_F(SaveRecord, ASecondDamagedFileIsKeptBesideTheFirst) {
    WriteSave("{\"money\":");
    MakeGameData()->SetMoney(1);
    world.scene().Destroy(&GameData::Instance()->gameObject());
    world.Frame();
    WriteSave("[]");
    MakeGameData();
    EXPECT_EQ(engine::File::ReadAllText(DamagedPath()).value_or(""), "{\"money\":");
    EXPECT_EQ(engine::File::ReadAllText(DamagedPath() + "-2").value_or(""), "[]");
}

TEST_F(SaveRecord, AFolderThatCannotBeWrittenIsLoggedOnceAndPlayGoesOn) {
    // A plain file where the data folder should be: nothing below it can be created, even as root.
    const std::string blocker = world.dataDir() + "/blocker";
    std::ofstream(blocker) << "x";
    engine::Application::SetPersistentDataPath(blocker);
    GameData* data = MakeGameData();
    EXPECT_EQ(world.log().Count("GameData : the save record could not be written"), 1);
    data->SetMoney(400);
    data->SetLevelProgress(1);  // completes level 1
    EXPECT_EQ(data->Money(), 400);
    EXPECT_EQ(data->Level(), 2);
    EXPECT_EQ(world.log().Count("GameData : the save record could not be written"), 1);
}

// A save killed at any moment (the player's phone dies, the process is killed) leaves the file
// absent (never written yet), the previous record or the new one, never a half or a mix, and the
// next start reads it.
TEST_F(SaveRecord, AKillInTheMiddleOfASaveLeavesTheOldRecordOrTheNewOne) {
    const std::string key = game::UserData::USER_DATA_KEY;
    std::mt19937 random(17);
    int next = 1;     // the first record the next writer writes
    int written = 0;  // kills that found a record on the disk
    for (int round = 0; round < 200; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // Records that can be told apart and checked whole: money k, level k % 12 + 1.
            for (int k = next;; ++k) {
                game::UserData record;
                record.money = k;
                record.level = k % 12 + 1;
                record.bestScore = 7 * k;
                game::SettingsUtils::Save(key, record);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::optional<game::UserData> stored;
        ASSERT_NO_THROW(stored = game::SettingsUtils::Load<game::UserData>(key)) << "kill " << round;
        if (!stored) {
            EXPECT_EQ(written, 0) << "the record vanished after kill " << round;
            continue;
        }
        ++written;
        EXPECT_GE(stored->money, 1);
        EXPECT_EQ(stored->level, stored->money % 12 + 1);
        EXPECT_EQ(stored->bestScore, 7 * stored->money);
        next = stored->money + 1;
    }
    EXPECT_GT(written, 150);
}

// The disk refusing a save, at each step of it, as a full disk, a read-only mount or a refused
// folder does: one clear line, play goes on with the live record, the stored file stays byte for
// byte what it was, and the first save after the disk recovers writes the whole live record.
TEST_F(SaveRecord, AFailingDiskIsOneLineAndTheStoredFileStaysAsItWas) {
    using Step = engine::File::Step;
    struct Case {
        const char* what;
        Step step;
        int error;
    } cases[] = {
        {"folder not writable", Step::Open, EACCES}, {"read-only mount", Step::Open, EROFS},
        {"disk full half-way", Step::Write, ENOSPC}, {"sync fails", Step::Sync, EIO},
        {"close fails", Step::Close, EDQUOT},        {"rename fails", Step::Rename, EPERM},
    };
    const std::string stored = R"({"dataVersion":7,"level":1,"money":900,"speedUpgrades":2})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSave(stored);
        testing_support::FaultyDisk disk;
        disk.Fail(c.step, c.error);
        world.log().Clear();
        GameData* data = MakeGameData();
        data->SetMoney(data->Money() + 400);
        data->SetLevelProgress(1);  // completes level 1: several saves in a row
        data->SetSpeedUpgrades(3);
        EXPECT_EQ(world.log().Count("GameData : the save record could not be written"), 1);
        EXPECT_EQ(world.log().Count("Error:"), world.log().Count("GameData : "));
        EXPECT_EQ(data->Money(), 1300);
        EXPECT_EQ(data->Level(), 2);
        EXPECT_EQ(ReadSave(), stored);
        EXPECT_EQ(testing_support::LeftoverTemporaries(SavePath()), 0);
        disk.Heal();
        data->SetSound(false);
        game::UserData onDisk = ReadRecord();
        EXPECT_EQ(onDisk.money, 1300);
        EXPECT_EQ(onDisk.level, 2);
        EXPECT_EQ(onDisk.speedUpgrades, 3);
        EXPECT_FALSE(onDisk.sound);
        world.scene().Destroy(&data->gameObject());
        world.Frame();
    }
}

TEST_F(SaveRecord, AFileDeletedWhileRunningIsWrittenAgainWhole) {
    WriteSave(R"({"level":2,"money":800,"teamUpgrades":2})");
    GameData* data = MakeGameData();
    fs::remove_all(world.dataDir() + "/data");
    data->SetSound(false);
    game::UserData onDisk = ReadRecord();
    EXPECT_EQ(onDisk.level, 2);
    EXPECT_EQ(onDisk.money, 800);
    EXPECT_EQ(onDisk.teamUpgrades, 2);
    EXPECT_FALSE(onDisk.sound);
}

// A level beyond the table (a longer table of another version, an edit) plays the table's last
// row; a level below 1 plays the first. Either way the original file is kept beside the save.
TEST_F(SaveRecord, AStoredLevelOutsideTheTableIsBroughtIntoItAndTheOriginalKept) {
    const struct {
        const char* text;
        int level;
    } cases[] = {{R"({"level":9,"levelProgress":2,"money":300})", 3},
                 {R"({"level":20,"money":300})", 3},
                 {R"({"level":0,"money":300})", 1},
                 {R"({"level":-2147483648,"money":300})", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(world.dataDir() + "/data");
        WriteSave(c.text);
        world.log().Clear();
        GameData* data = MakeGameData();
        EXPECT_EQ(data->Level(), c.level);
        EXPECT_EQ(data->LevelProgress(), 0);
        EXPECT_EQ(data->Money(), 300);
        EXPECT_EQ(ReadRecord().level, c.level);
        EXPECT_EQ(engine::File::ReadAllText(SavePath() + ".original").value_or(""), c.text);
        EXPECT_EQ(world.log().Count("kept a copy as " + SavePath() + ".original"), 1);
        EXPECT_EQ(world.log().Count("Warning:"), 1);
        world.scene().Destroy(&data->gameObject());
        world.Frame();
    }
}

TEST_F(SaveRecord, ClearUserDataResetsTheStoredGameAtEveryStart) {
    WriteSave(R"({"level":3,"money":500,"speedUpgrades":4})");
    GameData* data = MakeGameData([](GameData& d) { d.ClearUserData = true; });
    EXPECT_EQ(data->Level(), 1);
    EXPECT_EQ(data->Money(), 0);
    EXPECT_EQ(data->SpeedUpgrades(), 0);
    EXPECT_EQ(ReadSave(), kDefaultRecord);
}

// Every save made while the record is restored holds the player's full progress, so a kill in
// the middle of the restore can never leave a file with the money or upgrades at zero.
TEST_F(SaveRecord, EverySaveDuringTheRestoreHoldsTheWholeStoredGame) {
    WriteSave(R"({"level":1,"levelProgress":1,"money":900,"speedUpgrades":4,"hpUpgrades":1,"teamUpgrades":2,)"
              R"("mainCarState":3.0,"tutorialStepsCompleted":2})");
    std::vector<game::UserData> seen;
    MakeGameData([&](GameData& d) {
        auto look = [&] { seen.push_back(ReadRecord()); };
        d.OnEndLevel.Add(look);
        d.OnSpeedUpgrade.Add(look);
        d.OnHealthUpgrade.Add(look);
        d.OnTeamUpgrade.Add(look);
    });
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& record : seen) {
        EXPECT_EQ(record.money, 900);
        EXPECT_EQ(record.speedUpgrades, 4);
        EXPECT_EQ(record.hpUpgrades, 1);
        EXPECT_EQ(record.teamUpgrades, 2);
        EXPECT_EQ(record.mainCarState, 3.0f);
        EXPECT_EQ(record.tutorialStepsCompleted, 2);
        EXPECT_EQ(record.level, 2);  // the stored progress completed level 1 first
    }
}

// The restore writes the file once (twice at first start, or when the stored progress completes a
// level), not once per setter, and whatever it writes holds the player's whole stored game.
TEST_F(SaveRecord, TheRestoreWritesOnceOrTwiceAndNeverLessThanTheStoredGame) {
    struct Case {
        const char* what;
        const char* stored;  // nullptr: first start
        int writes;
        int money, speedUpgrades, level;
    } cases[] = {
        {"first start", nullptr, 2, 0, 0, 1},
        {"a stored game", R"({"level":2,"money":900,"speedUpgrades":4,"hpUpgrades":1,"teamUpgrades":2})", 1, 900, 4, 2},
        {"a stored progress that completes level 1", R"({"level":1,"levelProgress":1,"money":900,"speedUpgrades":4})",
         2, 900, 4, 2},
        {"a stored level beyond the table (the original is copied aside)", R"({"level":9,"money":300})", 2, 300, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(world.dataDir() + "/data");
        if (c.stored) WriteSave(c.stored);
        testing_support::FaultyDisk disk;
        std::vector<game::UserData> written;
        disk.beforeReplace = [&](const std::string& temporary, const std::string&) {
            written.push_back(engine::JsonUtility::FromJson<game::UserData>(*engine::File::ReadAllText(temporary)));
        };
        GameData* data = MakeGameData();
        EXPECT_EQ(disk.saves(), c.writes);
        for (const game::UserData& record : written) {
            EXPECT_EQ(record.money, c.money);
            EXPECT_EQ(record.speedUpgrades, c.speedUpgrades);
        }
        EXPECT_EQ(ReadRecord().level, c.level);
        EXPECT_EQ(ReadRecord().dataVersion, 7);
        EXPECT_EQ(data->Money(), c.money);
        world.scene().Destroy(&data->gameObject());
        world.Frame();
    }
}

// A setter that fails half-way through the restore (here: no level table) must not leave the
// saves held back for the rest of the game.
TEST_F(SaveRecord, ARestoreThatFailsStillSavesLaterChanges) {
    WriteSave(R"({"level":2,"money":900})");
    GameData* data = MakeGameData([](GameData& d) { d.levelsInfo.clear(); });
    EXPECT_TRUE(world.log().Contains("is outside the level table of 0 rows"));
    data->SetMoney(50);
    EXPECT_EQ(ReadRecord().money, 50);
}

TEST_F(SaveRecord, ReachedThroughInstanceBeforeItIsEnabledItRestoresFirst) {
    WriteSave(R"({"level":2,"money":700,"speedUpgrades":1})");
    int speedEvents = 0;
    {
        engine::Scene::ConstructionScope scope(world.scene());
        auto* data = world.Create("GameData")->AddComponent<GameData>();
        data->levelsInfo = {{10, 1, game::AreaType::Town}, {12, 2, game::AreaType::Suburbs}};
        data->OnSpeedUpgrade.Add([&] { ++speedEvents; });
        // Something built earlier than the restore reaches for the record and spends money.
        GameData* early = GameData::Instance();
        ASSERT_EQ(early, data);
        EXPECT_EQ(early->Money(), 700);
        early->SetMoney(early->Money() - 100);
    }
    GameData* data = GameData::Instance();
    EXPECT_EQ(speedEvents, 1);  // enabling afterwards does not restore a second time
    EXPECT_EQ(data->Money(), 600);
    EXPECT_EQ(ReadRecord().level, 2);
    EXPECT_EQ(ReadRecord().money, 600);
}

TEST_F(SaveRecord, EnablingAgainRestoresFromTheFileAgain) {
    GameData* data = MakeGameData();
    data->SetMoney(250);
    data->SetEnabled(false);
    WriteSave(R"({"money":999})");
    data->SetEnabled(true);
    EXPECT_EQ(data->Money(), 999);
}

}  // namespace

namespace {
// Pays a wreck from inside a physics step, as a racer's collision does, and looks at the disk
// right after.
class WreckInAStep : public engine::Component {
public:
    GameData* data = nullptr;
    int disksSeen = -1;
    testing_support::FaultyDisk* disk = nullptr;
    bool done = false;
    void FixedUpdate() override {
        if (done) return;
        done = true;
        data->SetMoney(data->Money() + 400);
        data->SetLevelProgress(data->LevelProgress() + 1);
        disksSeen = disk->saves();
    }
};
}  // namespace

TEST_F(SaveRecord, ChangesInsideAPhysicsStepAreWrittenOnceInTheSameFrame) {
    struct Case {
        const char* what;
        const char* stored;
        int level, progress;  // what the disk holds after the frame
    } cases[] = {
        {"a wreck that leaves the level open", R"({"level":2,"money":100})", 2, 1},
        {"a wreck that completes the level", R"({"level":1,"money":100})", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(world.dataDir() + "/data");
        WriteSave(c.stored);
        GameData* data = MakeGameData();
        int endLevelSaves = -1;
        testing_support::FaultyDisk disk;
        data->OnEndLevel.Add([&] { endLevelSaves = disk.saves(); });
        auto* wreck = world.Create("Wreck")->AddComponent<WreckInAStep>();
        wreck->data = data;
        wreck->disk = &disk;
        world.Frames(3);
        ASSERT_TRUE(wreck->done);
        if (c.progress == 0) {
            EXPECT_EQ(endLevelSaves, 1);  // a completed level is on the disk before its event
            EXPECT_EQ(wreck->disksSeen, 1);
        } else {
            EXPECT_EQ(wreck->disksSeen, 0);  // nothing written inside the step
        }
        EXPECT_EQ(disk.saves(), 1);
        EXPECT_EQ(ReadRecord().money, 500);
        EXPECT_EQ(ReadRecord().level, c.level);
        EXPECT_EQ(ReadRecord().levelProgress, c.progress);
        world.scene().Destroy(&wreck->gameObject());
        world.scene().Destroy(&data->gameObject());
        world.Frame();
    }
}

TEST_F(SaveRecord, AChangeWaitingFromAPhysicsStepIsWrittenWhenTheRecordLeaves) {
    WriteSave(R"({"level":2,"money":100})");
    GameData* data = MakeGameData();
    struct Pay : engine::Component {
        GameData* data = nullptr;
        void FixedUpdate() override {
            if (data) data->SetMoney(250);
            data = nullptr;
        }
    };
    auto* pay = world.Create("Pay")->AddComponent<Pay>();
    pay->data = data;
    engine::Time::BeginFrame(0.02);
    world.scene().RunStarts();
    while (engine::Time::BeginFixedStep()) {
        world.scene().RunFixedStep();
        engine::Time::EndFixedStep();
    }
    EXPECT_EQ(ReadRecord().money, 100);  // still waiting for the frame's Update
    data->gameObject().SetActive(false);
    EXPECT_EQ(ReadRecord().money, 250);
}

namespace {

using game::GameData;
using SaveRecord = GameDataFixture;
namespace fs = std::filesystem;

// A data folder that refuses every write (read-only, or a full disk): each completed level
// stays completed across the scene loads that restore the record, the player is told once, and
// the record reaches the file as soon as the disk takes it again.
TEST_F(SaveRecord, AnUnwritableFolderKeepsEveryLevelAcrossSceneLoadsAndSavesWhenItCan) {
    WriteSave(R"({"level":1,"money":100})");
    const std::string stale = ReadSave();
    testing_support::FaultyDisk disk;
    disk.Fail(testing_support::FaultyDisk::Step::Open, EROFS);
    world.log().Clear();
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        GameData* data = MakeGameData();  // each scene load builds and restores a new one
        world.Frame();
        EXPECT_EQ(data->Level(), level);
        EXPECT_EQ(data->Money(), 100 + 400 * (level - 1));
        data->AddMoney(400);
        data->SetLevelProgress(data->RacersCountForCurretLevel());  // completes the level
        EXPECT_EQ(ReadSave(), stale);
        world.scene().Destroy(&data->gameObject());
        world.Frames(2);
    }
    EXPECT_EQ(world.scene().FindAll<game::SaveNotice>().size(), 1u);
    EXPECT_EQ(world.log().Count("GameData : the save record could not be written"), 1);
    EXPECT_EQ(world.log().Count("Error:"), 1);

    GameData* data = MakeGameData();  // level 3 was completed: the table starts again at 1
    EXPECT_EQ(data->Level(), 1);
    EXPECT_EQ(data->Money(), 1300);
    disk.Heal();
    world.Frames(6 * 60);  // the save is tried again within a few seconds
    EXPECT_EQ(ReadRecord().money, 1300);
    EXPECT_EQ(ReadRecord().level, 1);
    EXPECT_EQ(world.log().Count("Error:"), 1);
}

// Saves that would once have been played as they stood, or thrown away: each is brought into
// range or set aside, never crashes, and what the player had is kept in a copy.
TEST_F(SaveRecord, HostileSavesAreBroughtIntoRangeOrSetAsideWithACopy) {
    const struct Case {
        const char* what;
        const char* text;
        const char* copy;  // the file kept beside the save
        int level, money, speedUpgrades, progress;
    } cases[] = {
        {"negative money and progress", R"({"level":2,"levelProgress":-2147483648,"money":-5})", ".original", 2, 0, 0,
         0},
        {"counts at the top of the 32-bit range",
         R"({"level":2,"money":2147483647,"speedUpgrades":2147483647,"hpUpgrades":2147483647,"attempt":2147483647})",
         ".original", 2, 2147483647, game::UserData::kMostCount, 0},
        {"numbers beyond 64 bits", R"({"level":2,"money":1e30,"speedUpgrades":99999999999999999999})", ".damaged", 1,
         0, 0, 0},
        {"volumes beyond a float", R"({"level":3,"soundVolume":1e39,"musicVolume":-4})", ".original", 3, 0, 0, 0},
        {"a record wrapped in another object", R"({"USER_DATA":{"level":3,"money":900}})", ".damaged", 1, 0, 0, 0},
        {"a newer version's record", R"({"dataVersion":8,"level":3,"money":900,"garage":{"paint":"red"}})", ".newer",
         3, 900, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(world.dataDir() + "/data");
        WriteSave(c.text);
        world.log().Clear();
        GameData* data = MakeGameData();
        EXPECT_EQ(data->Level(), c.level);
        EXPECT_EQ(data->Money(), c.money);
        EXPECT_EQ(data->SpeedUpgrades(), c.speedUpgrades);
        EXPECT_EQ(data->LevelProgress(), c.progress);
        EXPECT_GE(data->SoundVolume(), 0.0f);
        EXPECT_LE(data->SoundVolume(), 1.0f);
        EXPECT_GE(data->MusicVolume(), 0.0f);
        EXPECT_EQ(engine::File::ReadAllText(SavePath() + c.copy).value_or(""), c.text);
        EXPECT_EQ(world.log().Count(SavePath() + c.copy), 1);
        // What the game adds to the counts at their top stays there.
        data->SetSpeedUpgrades(data->SpeedUpgrades() + 1);
        data->AddMoney(400);
        EXPECT_LE(data->SpeedUpgrades(), game::UserData::kMostCount);
        EXPECT_GE(data->Money(), 400);
        world.scene().Destroy(&data->gameObject());
        world.Frame();
    }
}

}  // namespace
