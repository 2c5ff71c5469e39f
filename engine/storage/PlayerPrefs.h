#pragma once
// A few stored preferences, kept in "prefs.json" in the data folder. Each Set writes the file
// at once (atomically). A damaged preferences file is kept beside it as "prefs.json.damaged"
// (see File::SetAside) and the preferences start empty. Keys are kept sorted, so a file of many
// keys loads in n log n.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    // The stored value, or `fallback` when the key is absent or holds the other kind of value.
    // A read builds no string for the key: some are read every physics step.
    static std::string GetString(std::string_view key, const std::string& fallback = "");
    static int GetInt(std::string_view key, int fallback = 0);
    static bool HasKey(std::string_view key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the preferences to the disk. Throws FileError.
    static void Save();

    // The file, in the current persistent data folder.
    static std::string FilePath();

private:
    static nlohmann::json& Values();
};

}  // namespace engine
