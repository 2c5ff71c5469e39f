/*
 * Wraps PlayerPrefs for strings and integers, and moves an unreadable data file out of the way so
 * the caller can go on with defaults. Failure to move it is logged, not passed on.
 */
#include "game/core/SettingsUtils.h"

#include "engine/storage/PlayerPrefs.h"

namespace game {

void SettingsUtils::SetAsideDamaged(const std::string& dataKey, const std::string& problem) {
    const std::string path = FilePath(dataKey);
    const std::string aside = DamagedPath(dataKey);
    try {
        // Moving the file frees its path, so a later save there does not overwrite the damaged
        // data.
        engine::File::Move(path, aside);
        engine::Debug::LogError(
            engine::Format("SettingsUtils : {0} could not be read ({1}); kept it as {2} and starting from defaults",
                           path, problem, aside));
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            engine::Format("SettingsUtils : {0} could not be read ({1}) nor set aside ({2}); starting from defaults",
                           path, problem, e.what()));
    }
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

int SettingsUtils::GetIntFromPrefs(const std::string& key) {
    // A missing key reads as 0, which callers cannot tell from a stored 0.
    return engine::PlayerPrefs::GetInt(key, 0);
}

}  // namespace game
