#pragma once
// Storage of records and preferences in the persistent data folder. A record named KEY lives in
// <data folder>/data/KEY.json as one line of compact JSON and is replaced atomically on save.
// A file that cannot be read as the record is moved aside to KEY.json.damaged (with one log
// line) and the load fails with DamagedRecord, so the player's old text is never overwritten and
// the caller can tell a damaged file from a first start.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/Debug.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonUtility.h"

namespace game {

class SettingsUtils {
public:
    // The stored record could not be read; it has been set aside and logged already.
    class DamagedRecord : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr const char* storageFolder = "/data";

    static std::string FolderPath() { return engine::Application::persistentDataPath() + storageFolder; }
    static std::string FilePath(const std::string& dataKey) {
        return (std::filesystem::path(FolderPath()) / (dataKey + ".json")).string();
    }

    // Writes the record, creating the folder. Throws engine::FileError when it cannot.
    template <class T>
    static void Save(const std::string& dataKey, const T& data) {
        engine::File::CreateDirectories(FolderPath());
        engine::File::WriteAllText(FilePath(dataKey), engine::JsonUtility::ToJson(data));
    }

    // The stored record, or nothing when there is no file. Throws DamagedRecord when the file
    // cannot be read as the record (after moving it aside). Values brought into their fields'
    // ranges are noted in `notes` when it is given.
    template <class T>
    static std::optional<T> Load(const std::string& dataKey, std::vector<std::string>* notes = nullptr) {
        const std::string path = FilePath(dataKey);
        std::string problem;
        try {
            auto text = engine::File::ReadAllText(path);
            if (!text) return std::nullopt;
            return engine::JsonUtility::FromJson<T>(*text, notes);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        throw DamagedRecord(SetAsideDamaged(dataKey, problem));
    }

    static void SaveToPref(const std::string& key, const std::string& value);
    static void SaveToPref(const std::string& key, int value);
    static std::string GetStringFromPrefs(const std::string& key);
    static int GetIntFromPrefs(const std::string& key);

private:
    // Moves the file aside and logs it; returns the line logged.
    static std::string SetAsideDamaged(const std::string& dataKey, const std::string& problem);
};

}  // namespace game
