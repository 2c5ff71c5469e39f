#include "game/core/GameData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/scene/InstanceLookup.h"
#include "engine/time/Time.h"
#include "game/racers/RacerAI.h"
#include "game/services/Tarvex.h"

namespace game {

GameData* GameData::Instance() {
    GameData* data = engine::InstanceLookup<GameData>::Get();
    // Someone reached the record before the component was enabled: restore it now, so no early
    // save can write the defaults over the stored game.
    if (data && !data->restored_) data->Init();
    return data;
}

void GameData::OnEnable() {
    // The first enable restores unless Instance() already did; every later enable restores again.
    if (!restored_ || enabledBefore_) Init();
    enabledBefore_ = true;
}

void GameData::Init() {
    restored_ = true;
    if (ClearUserData) {
        userData = UserData();
        SaveUserData();
    }
    Tarvex::Init();
    const std::optional<int> played = playedLevel_;  // the restore's setters forget it
    LoadUserData();
    if (played) PlayLevel(*played);  // restored while a tester's level plays: it goes on playing
}

void GameData::PlayLevel(int level) {
    if (!storedLevel_) storedLevel_ = userData.level;
    playedLevel_ = level;
    userData.level = level;
}

void GameData::LoadUserData() {
    std::optional<UserData> stored;
    try {
        stored = Tarvex::GetUserData<UserData>(UserData::USER_DATA_KEY);
        // First start: store the live record and read it back. Bounded, so a folder that cannot
        // be written does not hold the game here.
        for (int tries = 0; !stored && tries < 2; ++tries) {
            if (!TrySave()) return;  // already logged; play on with the live record
            stored = Tarvex::GetUserData<UserData>(UserData::USER_DATA_KEY);
        }
    } catch (const SettingsUtils::DamagedRecord&) {
        // Set aside and logged: play on from the defaults, as after any failed read. Nothing is
        // written and no upgrade event is raised until the player changes something.
        return;
    }
    if (!stored) {
        engine::Debug::LogError("GameData : the save record could not be read back; playing on with the live record");
        return;
    }

    const int rows = static_cast<int>(levelsInfo.size());
    if (rows > 0 && (stored->level < 1 || stored->level > rows)) {
        engine::Debug::LogWarning(engine::Format(
            "GameData : stored level {0} is outside the level table of {1} rows; starting again at level 1",
            stored->level, rows));
        stored->level = 1;
        stored->levelProgress = 0;
    }

    // Take the whole stored record into the live one first, so every save made while the values
    // are copied below writes the player's full progress, never defaults. Only the fields that
    // the game does not restore keep their live values.
    UserData staged = *stored;
    staged.dataVersion = userData.dataVersion;
    staged.questionIndex = userData.questionIndex;
    staged.questionIndexObstacle = userData.questionIndexObstacle;
    userData = staged;

    // Then copy through the setters, in this order, so their rules and events run: a stored
    // progress that reaches the level's goal completes the level now. The file already holds
    // these values, so the setters' saves are held back and made once at the end, and once more
    // before OnEndLevel when a level completes (its handlers find the new level on the disk).
    {
        HeldSaves held(*this);
        SetLevel(stored->level);
        SetLevelProgress(stored->levelProgress);
        SetZone(stored->zone);
        SetBestScore(stored->bestScore);
        SetAttempt(stored->attempt);
        SetSound(stored->sound);
        SetMusic(stored->music);
        SetSoundVolume(stored->soundVolume);
        SetMusicVolume(stored->musicVolume);
        SetVibration(stored->vibration);
        SetMoney(stored->money);
        SetSpeedUpgrades(stored->speedUpgrades);
        SetHpUpgrades(stored->hpUpgrades);
        SetTeamUpgrades(stored->teamUpgrades);
        SetMainCarState(stored->mainCarState);
        SetTutorialStepsCompleted(stored->tutorialStepsCompleted);
    }
    TrySave();  // the question counters and the version as this game writes them
}

GameData::HeldSaves::HeldSaves(GameData& data) : data_(data) {
    data_.holdSaves_ = true;
    data_.savePending_ = false;
}

GameData::HeldSaves::~HeldSaves() {
    data_.holdSaves_ = false;
    data_.savePending_ = false;
}

void GameData::SaveHeld() {
    if (!holdSaves_ || !savePending_) return;
    savePending_ = false;
    TrySave();
}

void GameData::SaveUserData() {
    if (holdSaves_) {
        savePending_ = true;
        return;
    }
    if (engine::Time::inFixedTimeStep() && isActiveAndEnabled()) {
        saveDeferred_ = true;
        return;
    }
    saveDeferred_ = false;
    TrySave();
}

void GameData::FlushDeferredSave() {
    if (!saveDeferred_) return;
    saveDeferred_ = false;
    TrySave();
}

void GameData::Update() {
    FlushDeferredSave();
}

void GameData::OnDisable() {
    FlushDeferredSave();  // leaving the scene (or switched off): nothing waits unwritten
}

bool GameData::TrySave() {
    userData.dataVersion = USER_DATA_VERSION;
    UserData record = userData;
    if (storedLevel_) record.level = *storedLevel_;  // a tester's level is never stored
    try {
        Tarvex::SaveUserData(UserData::USER_DATA_KEY, record);
        saveFailureLogged_ = false;
        return true;
    } catch (const std::exception& e) {
        if (!saveFailureLogged_)
            engine::Debug::LogError(engine::Format(
                "GameData : the save record could not be written ({0}); playing on with the live record", e.what()));
        saveFailureLogged_ = true;
        return false;
    }
}

const LevelInfo& GameData::CurrentLevelInfo() const {
    const int level = userData.level;
    if (level < 1 || level > static_cast<int>(levelsInfo.size()))
        throw std::out_of_range(
            engine::Format("GameData : level {0} is outside the level table of {1} rows", level, levelsInfo.size()));
    return levelsInfo[static_cast<size_t>(level - 1)];
}

int GameData::RacersCountForCurretLevel() const {
    return std::max(1, CurrentLevelInfo().racersNeeded);
}

void GameData::SetLevelProgress(int value) {
    userData.levelProgress = value;
    SaveUserData();
    // A goal below one racer counts as one, so a level can never complete itself on entry.
    if (value < RacersCountForCurretLevel()) return;

    playedLevel_.reset();  // passed: from here on the record follows the level played
    storedLevel_.reset();
    userData.level += 1;
    SaveUserData();
    if (userData.level > static_cast<int>(levelsInfo.size())) {
        userData.level = 1;  // the table is played again from its first row
        SaveUserData();
    }
    SetLevelProgress(0);
    RacerAI::AllRacers.clear();
    SaveHeld();
    FlushDeferredSave();  // the level's handlers find the new level on the disk
    OnEndLevel.Raise();
}

void GameData::SetSpeedUpgrades(int value) {
    userData.speedUpgrades = value;
    SaveUserData();
    OnSpeedUpgrade.Raise();
    if (value != 0 && newCarVisualLevelsNeeded != 0 && value % newCarVisualLevelsNeeded == 0)
        OnCarVisualChange.Raise(value / newCarVisualLevelsNeeded);
}

void GameData::SetTeamUpgrades(int value) {
    userData.teamUpgrades = value;
    SaveUserData();
    if (value != 0 && newTeamMemberLevelsNeeded != 0 && value % newTeamMemberLevelsNeeded == 0) OnTeamUpgrade.Raise();
}

void GameData::SetHpUpgrades(int value) {
    userData.hpUpgrades = value;
    SaveUserData();
    OnHealthUpgrade.Raise();
}

// Plain stored properties: write the field, then save.
void GameData::SetLevel(int value) {
    playedLevel_.reset();
    storedLevel_.reset();
    userData.level = value;
    SaveUserData();
}
void GameData::SetAttempt(int value) {
    userData.attempt = value;
    SaveUserData();
}
void GameData::SetZone(int value) {
    userData.zone = value;
    SaveUserData();
}
void GameData::SetBestScore(int value) {
    userData.bestScore = value;
    SaveUserData();
}
void GameData::SetMoney(int value) {
    userData.money = value;
    SaveUserData();
}
void GameData::AddMoney(int amount) {
    SetMoney(SaturatingAdd(Money(), amount));
}

int GameData::SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
void GameData::SetSound(bool value) {
    userData.sound = value;
    SaveUserData();
}
void GameData::SetMusic(bool value) {
    userData.music = value;
    SaveUserData();
}
void GameData::SetSoundVolume(float value) {
    userData.soundVolume = value;
    SaveUserData();
}
void GameData::SetMusicVolume(float value) {
    userData.musicVolume = value;
    SaveUserData();
}
void GameData::SetVibration(bool value) {
    userData.vibration = value;
    SaveUserData();
}
void GameData::SetMainCarState(float value) {
    userData.mainCarState = value;
    SaveUserData();
}
void GameData::SetTutorialStepsCompleted(int value) {
    userData.tutorialStepsCompleted = value;
    SaveUserData();
}

float GameData::CurrentSpeedOffset() const {
    const float s = static_cast<float>(userData.speedUpgrades);
    return s * speedOffsetPerLevel - std::fabs(s * 0.1f);
}

int GameData::CurrentTeamMemberCount() const {
    return newTeamMemberLevelsNeeded == 0 ? 0 : userData.teamUpgrades / newTeamMemberLevelsNeeded;
}

int GameData::MainCarIndex() const {
    return newCarVisualLevelsNeeded == 0 ? 0 : userData.speedUpgrades / newCarVisualLevelsNeeded;
}

}  // namespace game
