/*
 * Turns the level table's JSON text into rows the game can use, or throws one kind of error that
 * names the source. Load reads the text and hands it to Parse, which first replaces district names
 * by numbers, then fills the rows, then checks what the reading let through. Values out of range
 * are corrected with a warning, while an unknown district or an empty table stops the load.
 */
#include "game/core/LevelTable.h"

#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/platform/Assets.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonUtility.h"

namespace game {

namespace {
// Turns district names into their numbers so the table can be read as plain records.
void AreaNamesToNumbers(engine::JsonUtility::Value& json) {
    if (!json.is_object() || !json.contains("levelsInfo") || !json["levelsInfo"].is_array()) return;
    auto& rows = json["levelsInfo"];
    for (size_t i = 0; i < rows.size(); ++i) {
        auto& row = rows[i];
        // A row whose district is already a number, or left out, stays as it is; Parse checks the
        // number later.
        if (!row.is_object() || !row.contains("AreaType") || !row["AreaType"].is_string()) continue;
        const std::string name = row["AreaType"].get<std::string>();
        bool known = false;
        for (int a = 0; a < kAreaCount; ++a) {
            if (name == AreaName(static_cast<AreaType>(a))) {
                // For example "Suburbs" becomes 1, the number of its enum value.
                row["AreaType"] = a;
                known = true;
            }
        }
        // Parse catches this and adds the source; i + 1 is the level that plays the row.
        if (!known)
            throw engine::JsonError(
                engine::Format("row {0}: unknown district {1}", i + 1, engine::JsonText::Quote(name)));
    }
}
}  // namespace

LevelTable LevelTable::Parse(const std::string& text, const std::string& source) {
    LevelTable table;
    try {
        auto json = engine::JsonUtility::Parse(text);
        AreaNamesToNumbers(json);
        std::vector<std::string> notes;  // values brought into their fields' ranges
        engine::JsonUtility::Read(json, table, "", &notes);
        for (const std::string& note : notes)
            engine::Debug::LogWarning(engine::Format("LevelTable : {0} in {1} (outside its range)", note, source));
    } catch (const std::exception& e) {
        throw std::runtime_error("the level table " + source + " is broken: " + e.what());
    }
    if (table.levelsInfo.empty()) throw std::runtime_error("the level table " + source + " has no levels");
    for (size_t i = 0; i < table.levelsInfo.size(); ++i) {
        LevelInfo& row = table.levelsInfo[i];
        const int area = static_cast<int>(row.AreaType);
        // A district given as a number never went through the name lookup, so its range is checked
        // here before the enum value is used.
        if (area < 0 || area >= kAreaCount)
            throw std::runtime_error(engine::Format(
                "the level table {0} is broken: level {1} has the unknown district {2}", source, i + 1, area));
        if (row.racersNeeded < 1) {
            engine::Debug::LogWarning(
                engine::Format("LevelTable : level {0} needs {1} racers; counting it as 1", i + 1, row.racersNeeded));
            row.racersNeeded = 1;
        }
    }
    return table;
}

LevelTable LevelTable::Load(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = engine::File::ReadAllText(path);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the level table cannot be read: ") + e.what());
    }
    // An empty optional means there is no such file; a file that is there but cannot be read threw
    // above, so the two get different messages.
    if (!text) throw std::runtime_error("the level table " + path + " is missing");
    return Parse(*text, path);
}

std::string LevelTable::DefaultPath() {
    return engine::Assets::Path("levels.json");
}

}  // namespace game
