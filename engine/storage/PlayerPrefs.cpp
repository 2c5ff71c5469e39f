/*
 * Holds the preferences in memory as one JSON object and works on that copy. Reads and changes
 * reach it through Values, which loads the file on first use and again once the data folder
 * differs from the remembered one. Each change edits the object, then Save writes all of it out.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/log/Debug.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonText.h"

namespace engine {

namespace {
struct Store {
    std::string folder;  // the data folder whose file these values came from
    std::string path;    // that file
    nlohmann::json values = nlohmann::json::object();
};
Store& TheStore() {
    static Store store;
    return store;
}
}  // namespace

std::string PlayerPrefs::FilePath() {
    return DataFolder::Path() + "/prefs.json";
}

nlohmann::json& PlayerPrefs::Values() {
    Store& store = TheStore();
    // Read on every Get (the comfort settings are read each physics step): the folder is compared
    // as it stands, so a read builds no path.
    if (!store.path.empty() && store.folder == DataFolder::Path()) return store.values;
    // First use, or the data folder changed: read the file of the current folder.
    store.folder = DataFolder::Path();
    // Set before the read, so a file that fails to load is tried and logged once, not on every
    // Get.
    store.path = FilePath();
    const std::string& path = store.path;
    // Emptied first, so the previous folder's keys don't carry over when the new file is absent or
    // damaged.
    store.values = nlohmann::json::object();
    std::string problem;
    try {
        if (auto text = File::ReadAllText(path)) {
            auto parsed = JsonText::Parse(*text);
            // Text such as [1] parses, but a list can't be looked up by key, so it is handled as
            // damaged.
            if (!parsed.is_object()) throw JsonError("not a JSON object");
            store.values = std::move(parsed);
        }
        return store.values;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    try {
        const std::string aside = File::SetAside(path);
        Debug::LogWarning(
            Format("PlayerPrefs : {0} could not be read ({1}); kept as {2}, starting empty", path, problem, aside));
    } catch (const std::exception& e) {
        Debug::LogWarning(Format("PlayerPrefs : {0} could not be read ({1}) nor set aside ({2}); starting empty", path,
                                 problem, e.what()));
    }
    return store.values;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Save();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Values()[key] = value;
    Save();
}

std::string PlayerPrefs::GetString(std::string_view key, const std::string& fallback) {
    auto& values = Values();
    auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    auto& values = Values();
    auto it = values.find(key);
    // A stored 2.0 is a floating-point number to the parser, so it gives the fallback too.
    if (it == values.end() || !it->is_number_integer()) return fallback;
    return static_cast<int>(it->get<std::int64_t>());
}

bool PlayerPrefs::HasKey(std::string_view key) {
    const nlohmann::json& values = Values();
    // True for a value of any type, even one for which GetInt or GetString returns its fallback.
    return values.find(key) != values.end();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Values().erase(key);
    Save();
}

void PlayerPrefs::DeleteAll() {
    Values() = nlohmann::json::object();
    Save();
}

void PlayerPrefs::Save() {
    // Values comes first: after a folder change it loads that folder's file, so the old folder's
    // values aren't written there.
    const std::string text = Values().dump();
    File::CreateDirectories(DataFolder::Path());
    File::WriteAllText(FilePath(), text);
}

}  // namespace engine
