#include "engine/services/LocalAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/storage/File.h"
#include "engine/log/SpaceReclaim.h"
#include "engine/storage/DataFolder.h"

namespace engine {

namespace {

// Builds events that carry no data besides their name. The ordered JSON type keeps keys in
// insertion order, so "event" comes first in every line.
std::string EventLine(const char* event) {
    nlohmann::ordered_json line;
    line["event"] = event;
    return line.dump();
}

}  // namespace

LocalAnalytics::LocalAnalytics() {
    reclaimToken_ = SpaceReclaim::Add(SpaceReclaim::kAnalytics, [this] { return file_.Free(); });
}

LocalAnalytics::~LocalAnalytics() {
    SpaceReclaim::Remove(reclaimToken_);
}

std::string LocalAnalytics::FolderPath() {
    return DataFolder::Path() + "/analytics";
}

std::string LocalAnalytics::FilePath() {
    return FolderPath() + "/events.jsonl";
}

void LocalAnalytics::DesignEvent(const std::string& name, float value) {
    nlohmann::ordered_json line;
    line["event"] = "design";
    line["name"] = name;
    line["value"] = value;
    Append(line.dump());
}

void LocalAnalytics::LevelStarted(int level) {
    nlohmann::ordered_json line;
    line["event"] = "level_started";
    line["level"] = level;
    Append(line.dump());
}

void LocalAnalytics::LevelCompleted() {
    Append(EventLine("level_completed"));
}

void LocalAnalytics::LevelFailed() {
    Append(EventLine("level_failed"));
}

void LocalAnalytics::Append(const std::string& line) {
    const std::string path = FilePath();
    try {
        if (file_.path() != path || !file_.IsOpen()) {
            // First event, or the data folder changed (or the file could not be opened before).
            File::CreateDirectories(FolderPath());
            std::string why;
            if (!file_.Open(path, &why)) throw FileError("cannot open " + why);
        }
        // One write of the whole line, so a reader never sees two events run together. A line
        // dropped for the disk's sake (at its reserve, or full) is not an error: the save needs
        // the space more.
        file_.Append(line + "\n");
        failureLogged_ = false;
    } catch (const std::exception& e) {
        if (!failureLogged_) Debug::LogError(std::string("LocalAnalytics : events are not kept: ") + e.what());
        failureLogged_ = true;
    }
}

}  // namespace engine
