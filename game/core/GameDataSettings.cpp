/*
 * Reads the game's tuning values from a JSON file and copies them onto a GameData. Load turns a
 * failed read, an absent file and a failed parse into a runtime_error with its own message, so
 * callers handle one type. Nothing reaches GameData until ApplyTo runs.
 */
#include "game/core/GameDataSettings.h"

#include <stdexcept>

#include "engine/platform/Assets.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonUtility.h"
#include "game/core/GameData.h"

namespace game {

GameDataSettings GameDataSettings::Load(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = engine::File::ReadAllText(path);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the game settings cannot be read: ") + e.what());
    }
    if (!text) throw std::runtime_error("the game settings " + path + " are missing");
    try {
        return engine::JsonUtility::FromJson<GameDataSettings>(*text);
    } catch (const std::exception& e) {
        throw std::runtime_error("the game settings " + path + " are broken: " + e.what());
    }
}

std::string GameDataSettings::DefaultPath() {
    return engine::Assets::Path("game.json");
}

void GameDataSettings::ApplyTo(GameData& data) const {
    data.speedOffsetPerLevel = speedOffsetPerLevel;
    data.newTeamMemberLevelsNeeded = newTeamMemberLevelsNeeded;
    data.newCarVisualLevelsNeeded = newCarVisualLevelsNeeded;
    data.USER_DATA_VERSION = USER_DATA_VERSION;
    // GameData::Init reads this flag, so it affects a restore only when applied before that
    // restore runs.
    data.ClearUserData = ClearUserData;
}

}  // namespace game
