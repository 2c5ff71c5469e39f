// The save loader: the bytes as USER_DATA.json, read by SettingsUtils::Load as GameData reads it.
// A record it accepts must write back and read again as the same record.
#include <cstdlib>

#include "engine/app/Application.h"
#include "fuzz/FuzzSupport.h"
#include "game/save/SettingsUtils.h"
#include "game/save/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Application::SetPersistentDataPath(fuzzing::Scratch());
        engine::File::CreateDirectories(game::SettingsUtils::FolderPath());
        return true;
    }();
    (void)ready;
    const std::string path = game::SettingsUtils::FilePath(game::UserData::USER_DATA_KEY);
    fuzzing::WriteFile(path, data, size);
    try {
        auto record = game::SettingsUtils::Load<game::UserData>(game::UserData::USER_DATA_KEY);
        if (!record) std::abort();  // the file is there: a record or an error, never nothing
        const std::string text = engine::JsonUtility::ToJson(*record);
        if (engine::JsonUtility::ToJson(engine::JsonUtility::FromJson<game::UserData>(text)) != text) std::abort();
    } catch (const game::SettingsUtils::DamagedRecord&) {
        // set aside: remove the copies so the folder does not fill up
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(game::SettingsUtils::FolderPath(), ec))
            std::filesystem::remove(entry.path(), ec);
    }
    return 0;
}
