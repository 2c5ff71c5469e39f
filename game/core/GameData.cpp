#include "game/core/GameData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/log/Debug.h"
#include "engine/storage/JsonText.h"
#include "engine/time/Time.h"
#include "game/core/GameServices.h"
#include "game/core/RacerRegistry.h"
#include "game/core/SaveNotice.h"
#include "game/save/LiveRecord.h"
#include "game/services/HapticManager.h"
#include "game/services/Tarvex.h"

namespace game {

namespace {
// The keys of the save record, to tell a save of this game from some other JSON object.
struct KeyList {
    std::vector<std::string> keys;
    template <class T>
    void operator()(const char* key, T&) {
        keys.emplace_back(key);
    }
    template <class T, class L>
    void operator()(const char* key, T&, L, L) {
        keys.emplace_back(key);
    }
};

// At most this many of a record's problems are named in its log line.
constexpr size_t kNotesNamed = 4;
std::string JoinNotes(const std::vector<std::string>& notes) {
    std::string out;
    for (size_t i = 0; i < notes.size() && i < kNotesNamed; ++i) out += (i ? ", " : "") + notes[i];
    if (notes.size() > kNotesNamed) out += engine::Format(" and {0} more", notes.size() - kNotesNamed);
    return out;
}
}  // namespace

GameData::GameData() {
    HapticManager::ReadVibrationFrom([] {
        const GameData* data = Instance();
        return data && data->Vibration();
    });
}

GameData* GameData::Instance() {
    GameData* data = GameServices::Lookup<GameData>();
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

bool GameData::InspectStoredFile() {
    const std::string path = SettingsUtils::FilePath(UserData::USER_DATA_KEY);
    nlohmann::json json;
    try {
        const std::optional<std::string> text = engine::File::ReadAllText(path);
        if (!text) return true;
        json = engine::JsonText::Parse(*text);
    } catch (const std::exception&) {
        return true;  // the read proper sets it aside and says why
    }
    if (!json.is_object() || json.empty()) return true;
    KeyList known;
    UserData probe;
    probe.VisitFields(known);
    bool any = false;
    for (const std::string& key : known.keys) any = any || json.contains(key);
    if (!any) {
        // Some other object (a record wrapped in another, another game's file): kept whole, and
        // play starts from the defaults as after a damaged file.
        std::string line;
        try {
            line = engine::Format("GameData : {0} has none of the save record's fields; kept it as {1} and starting "
                                  "from defaults",
                                  path, engine::File::SetAside(path));
        } catch (const std::exception& e) {
            line = engine::Format("GameData : {0} has none of the save record's fields and could not be set aside "
                                  "({1}); starting from defaults without saving over it",
                                  path, e.what());
        }
        engine::Debug::LogError(line);
        return false;
    }
    auto version = json.find("dataVersion");
    if (version != json.end() && version->is_number_integer() && version->get<std::int64_t>() > USER_DATA_VERSION) {
        // A newer game wrote it: what this one does not know is kept in a copy before it is
        // written back as this version.
        KeepOriginal(path, engine::Format("it is from a newer version of the game (dataVersion {0})", version->dump()),
                     "newer");
    }
    return true;
}

void GameData::KeepOriginal(const std::string& path, const std::string& why, const char* what) {
    try {
        const std::string copy = engine::File::CopyAside(path, what);
        engine::Debug::LogWarning(engine::Format("GameData : {0}: {1}; kept a copy as {2}", path, why, copy));
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(
            engine::Format("GameData : {0}: {1}; a copy could not be kept ({2})", path, why, e.what()));
    }
}

void GameData::LoadUserData() {
    std::optional<UserData> stored;
    const std::string folder = engine::Application::persistentDataPath();
    const std::string path = SettingsUtils::FilePath(UserData::USER_DATA_KEY);
    bool copied = false;
    try {
        if (std::optional<UserData> kept = LiveRecord::Unsaved(folder)) {
            // The disk refused the last save: the file is stale, the record the game had is not.
            stored = std::move(kept);
        } else {
            if (!InspectStoredFile()) return;
            std::vector<std::string> notes;
            stored = Tarvex::GetUserData<UserData>(UserData::USER_DATA_KEY, &notes);
            if (!notes.empty()) {
                KeepOriginal(path, "values outside their range were brought into it: " + JoinNotes(notes),
                             "original");
                copied = true;
            }
        }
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
    if (rows > 0 && stored->level > rows) {
        // From a longer table (or edited): the last row is played, and the original is kept.
        const std::string why = engine::Format("stored level {0} is beyond the level table of {1} rows; playing "
                                               "level {1}",
                                               stored->level, rows);
        if (copied)
            engine::Debug::LogWarning("GameData : " + why);
        else
            KeepOriginal(path, why, "original");
        stored->level = rows;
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
    // A save the disk refused is tried again now and then, so the record reaches the file as
    // soon as there is room again.
    retryIn_ -= engine::Time::unscaledDeltaTime();
    if (retryIn_ <= 0.0f) {
        retryIn_ = kRetrySeconds;
        if (LiveRecord::Unsaved(engine::Application::persistentDataPath())) TrySave();
    }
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
        LiveRecord::Saved(engine::Application::persistentDataPath());
        return true;
    } catch (const std::exception& e) {
        // Kept for the rest of the run (scene loads too) and said once, in the log and on screen.
        if (LiveRecord::SaveFailed(engine::Application::persistentDataPath(), record)) {
            engine::Debug::LogError(engine::Format(
                "GameData : the save record could not be written ({0}); playing on with the live record", e.what()));
            SaveNotice::Show(scene());
        }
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
    value = std::clamp(value, 0, UserData::kMostCount);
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
    RacerRegistry::Current().all.clear();
    SaveHeld();
    FlushDeferredSave();  // the level's handlers find the new level on the disk
    OnEndLevel.Raise();
}

void GameData::SetSpeedUpgrades(int value) {
    value = std::clamp(value, 0, UserData::kMostCount);
    userData.speedUpgrades = value;
    SaveUserData();
    OnSpeedUpgrade.Raise();
    if (value != 0 && newCarVisualLevelsNeeded > 0 && value % newCarVisualLevelsNeeded == 0)
        OnCarVisualChange.Raise(value / newCarVisualLevelsNeeded);
}

void GameData::SetTeamUpgrades(int value) {
    value = std::clamp(value, 0, UserData::kMostCount);
    userData.teamUpgrades = value;
    SaveUserData();
    if (value != 0 && newTeamMemberLevelsNeeded > 0 && value % newTeamMemberLevelsNeeded == 0) OnTeamUpgrade.Raise();
}

void GameData::SetHpUpgrades(int value) {
    value = std::clamp(value, 0, UserData::kMostCount);
    userData.hpUpgrades = value;
    SaveUserData();
    OnHealthUpgrade.Raise();
}

namespace {
struct UpgradeCounter {
    const char* field;
    int (GameData::*get)() const;
    void (GameData::*set)(int);
};
constexpr UpgradeCounter kUpgradeCounters[] = {
    {"speedUpgrades", &GameData::SpeedUpgrades, &GameData::SetSpeedUpgrades},
    {"hpUpgrades", &GameData::HpUpgrades, &GameData::SetHpUpgrades},
    {"teamUpgrades", &GameData::TeamUpgrades, &GameData::SetTeamUpgrades},
};
const UpgradeCounter* FindUpgradeCounter(const std::string& field) {
    for (const UpgradeCounter& c : kUpgradeCounters)
        if (field == c.field) return &c;
    return nullptr;
}
const UpgradeCounter& UpgradeCounterNamed(const std::string& field) {
    const UpgradeCounter* c = FindUpgradeCounter(field);
    if (!c) throw std::invalid_argument("the save keeps no upgrade counter " + engine::JsonText::Quote(field));
    return *c;
}
}  // namespace

bool GameData::IsUpgradeCounter(const std::string& field) {
    return FindUpgradeCounter(field) != nullptr;
}

int GameData::UpgradeCount(const std::string& field) const {
    return (this->*UpgradeCounterNamed(field).get)();
}

void GameData::SetUpgradeCount(const std::string& field, int value) {
    (this->*UpgradeCounterNamed(field).set)(value);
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
    // No debt: a typed or computed value below zero is none, so no negative money is ever shown
    // or saved (a save holding one was already read as 0).
    userData.money = std::max(0, value);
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
    return newTeamMemberLevelsNeeded <= 0 ? 0 : userData.teamUpgrades / newTeamMemberLevelsNeeded;
}

int GameData::MainCarIndex() const {
    return newCarVisualLevelsNeeded <= 0 ? 0 : userData.speedUpgrades / newCarVisualLevelsNeeded;
}

}  // namespace game
