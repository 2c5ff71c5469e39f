/*
 * Moves unreadable record files out of the way and passes preferences through to PlayerPrefs. Load
 * calls SetAsideDamaged after a failed read and throws the returned line as the DamagedRecord
 * message.
 */
#include "game/save/SettingsUtils.h"

#include "engine/storage/PlayerPrefs.h"

namespace game {

std::string SettingsUtils::SetAsideDamaged(const std::string& dataKey, const std::string& problem) {
    const std::string path = FilePath(dataKey);
    std::string line;
    // A failed move is caught here because otherwise Load would throw that error in place of
    // DamagedRecord; the line then reports both problems.
    try {
        const std::string aside = engine::File::SetAside(path);
        line = engine::Format("SettingsUtils : {0} could not be read ({1}); kept it as {2} and starting from defaults",
                              path, problem, aside);
    } catch (const std::exception& e) {
        line = engine::Format("SettingsUtils : {0} could not be read ({1}) nor set aside ({2}); starting from defaults",
                              path, problem, e.what());
    }
    engine::Debug::LogError(line);
    return line;
}

void SettingsUtils::SaveToPref(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
}

void SettingsUtils::SaveToPref(const std::string& key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
}

std::string SettingsUtils::GetStringFromPrefs(const std::string& key) {
    return engine::PlayerPrefs::GetString(key, "");
}

// Falls back to 0, so a missing key and a stored 0 look alike to the caller.
int SettingsUtils::GetIntFromPrefs(const std::string& key) {
    return engine::PlayerPrefs::GetInt(key, 0);
}

}  // namespace game
