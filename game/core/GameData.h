#pragma once
// The one owner of the live save record and of the level table. Everything else reads progress,
// money, upgrades and settings through its properties and changes them through its setters,
// each of which writes the whole record to the disk at once.
//
// The record is restored when the component is enabled; GameData is built first in the game
// scene so that happens before anything else reads it. Reached earlier through Instance(), it
// restores then.
#include <optional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "game/core/AreaType.h"
#include "game/core/LevelInfo.h"
#include "game/save/UserData.h"

namespace game {

class GameData : public engine::Component {
public:
    // The scene's GameData (restored before it is handed out), or none.
    static GameData* Instance();

    // Also hands the haptics the way to read the Vibration switch.
    GameData();

    float speedOffsetPerLevel = 3.0f;   // speed bonus per speed upgrade (mph, before the 10 % cut)
    int newTeamMemberLevelsNeeded = 2;  // team upgrades per extra follower car
    int newCarVisualLevelsNeeded = 4;   // speed upgrades per change of the player's car model
    std::vector<LevelInfo> levelsInfo;  // the level table; level n plays row n - 1
    engine::Event<> OnEndLevel;         // a level was completed (raised after the save)
    bool ClearUserData = false;         // reset the stored record each time this is enabled
    UserData userData;                  // the live record
    int USER_DATA_VERSION = 1;          // written into dataVersion before every save
    engine::Event<> OnTeamUpgrade;
    engine::Event<> OnSpeedUpgrade;
    engine::Event<int> OnCarVisualChange;  // the new car model index
    engine::Event<> OnHealthUpgrade;

    // --- stored properties: each setter writes the field, then saves ---
    int Level() const { return userData.level; }
    void SetLevel(int value);
    // A tester's start (--level N): this scene plays `level` while the save record keeps its own
    // level, until a level is passed (then the next one is stored as usual) or SetLevel is called.
    void PlayLevel(int level);
    bool PlaysTesterLevel() const { return playedLevel_.has_value(); }
    int LevelProgress() const { return userData.levelProgress; }
    // Completes the level when the progress reaches its racersNeeded.
    void SetLevelProgress(int value);
    int Attempt() const { return userData.attempt; }
    void SetAttempt(int value);
    int Zone() const { return userData.zone; }
    void SetZone(int value);
    int BestScore() const { return userData.bestScore; }
    void SetBestScore(int value);
    int Money() const { return userData.money; }
    // Below 0 is stored as 0.
    void SetMoney(int value);
    // Money earned (a negative amount: spent), held within the 32-bit range: a fortune at the
    // top stays there instead of wrapping round into debt.
    void AddMoney(int amount);
    bool Sound() const { return userData.sound; }
    void SetSound(bool value);
    bool Music() const { return userData.music; }
    void SetMusic(bool value);
    float SoundVolume() const { return userData.soundVolume; }
    void SetSoundVolume(float value);
    float MusicVolume() const { return userData.musicVolume; }
    void SetMusicVolume(float value);
    bool Vibration() const { return userData.vibration; }
    void SetVibration(bool value);
    float MainCarState() const { return userData.mainCarState; }
    void SetMainCarState(float value);
    int TutorialStepsCompleted() const { return userData.tutorialStepsCompleted; }
    void SetTutorialStepsCompleted(int value);
    int SpeedUpgrades() const { return userData.speedUpgrades; }
    // Raises OnSpeedUpgrade, and OnCarVisualChange on each new car model.
    void SetSpeedUpgrades(int value);
    int HpUpgrades() const { return userData.hpUpgrades; }
    // Raises OnHealthUpgrade.
    void SetHpUpgrades(int value);
    int TeamUpgrades() const { return userData.teamUpgrades; }
    // Raises OnTeamUpgrade when another follower car is earned.
    void SetTeamUpgrades(int value);
    // The three upgrade counters above by their save field names ("speedUpgrades", "hpUpgrades",
    // "teamUpgrades"), as the garage's upgrade kinds name the one they raise; read and set through
    // the properties above. Throws std::invalid_argument for a name that is no upgrade counter.
    static bool IsUpgradeCounter(const std::string& field);
    int UpgradeCount(const std::string& field) const;
    void SetUpgradeCount(const std::string& field, int value);

    // a + b held within the 32-bit range (the stored counters never wrap round).
    static int SaturatingAdd(int a, int b);

    // --- derived values ---
    float CurrentSpeedOffset() const;
    int CurrentTeamMemberCount() const;
    int MainCarIndex() const;
    // The current level's row; throws std::out_of_range for a level outside the table.
    const LevelInfo& CurrentLevelInfo() const;
    int RacerHPForCurretLevel() const { return CurrentLevelInfo().racersHP; }
    // A goal below 1 counts as 1.
    int RacersCountForCurretLevel() const;
    AreaType CurrentLocation() const { return CurrentLevelInfo().AreaType; }

    // Writes the live record (with dataVersion = USER_DATA_VERSION). A failed write is logged
    // and shown on screen once (SaveNotice); play goes on with the live record, which LiveRecord
    // keeps across scene loads, and Update tries the write again every few seconds until the
    // disk takes it. While the record is restored the write is
    // held back (the file already holds what is copied) and made at the end of the restore.
    // Asked inside a physics step (a wreck pays money and counts progress there), the write is
    // made once, in the same frame's Update, for all that step changed: the physics step never
    // waits on the disk, and a wreck writes the file once instead of twice.
    void SaveUserData();
    // Makes a save asked for inside this frame's physics steps now, if one is waiting.
    void FlushDeferredSave();
    // Runs each time the component is enabled: optional reset, services start-up, restore.
    void Init();
    // Restores the stored record into the live one (saving the defaults at first start). Writes
    // the file once, twice at first start or when the stored progress completes a level; a
    // damaged file, or one with none of the record's fields, is set aside and play starts from
    // the defaults without writing anything. Values outside their ranges and a level beyond the
    // table are brought in (the table's last row), a newer version's file is read for what this
    // one knows; each keeps a copy of the original beside it. After a save the disk refused, the
    // record kept in LiveRecord is restored instead of the stale file.
    void LoadUserData();
    // True once the record has been restored in this scene.
    bool restored() const { return restored_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // Holds the setters' saves back for its lifetime (the restore), also when a setter throws.
    class HeldSaves {
    public:
        explicit HeldSaves(GameData& data);
        ~HeldSaves();
        HeldSaves(const HeldSaves&) = delete;
        HeldSaves& operator=(const HeldSaves&) = delete;

    private:
        GameData& data_;
    };

    bool TrySave();
    // Looks at the stored file before it is read: false when it is not this game's record (it
    // has been set aside and logged); a newer version's file is copied aside first.
    bool InspectStoredFile();
    // Keeps a copy of the stored file (PATH.<what>) and logs why.
    void KeepOriginal(const std::string& path, const std::string& why, const char* what);
    // Makes a save held back by the restore now, if one is waiting.
    void SaveHeld();

    bool restored_ = false;
    bool enabledBefore_ = false;
    static constexpr float kRetrySeconds = 5.0f;  // s between tries of a save the disk refused
    float retryIn_ = kRetrySeconds;
    bool holdSaves_ = false;
    bool savePending_ = false;
    bool saveDeferred_ = false;  // asked inside a physics step, written in this frame's Update
    std::optional<int> playedLevel_;  // PlayLevel's level, until a level is passed
    std::optional<int> storedLevel_;  // the record's own level meanwhile, written in its place
};

}  // namespace game
