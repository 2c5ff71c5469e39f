/*
 * Turns each analytics event into a JSON object and hands its text to Append, which adds it as a
 * line to the events file. The file is opened and closed for each event, so no handle is held
 * between calls. Append catches write failures, and failureLogged_ keeps a lasting failure from
 * filling the log.
 */
#include "engine/services/LocalAnalytics.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/log/Debug.h"
#include "engine/storage/File.h"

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

std::string LocalAnalytics::FolderPath() {
    return Application::persistentDataPath() + "/analytics";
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
        // Repeated for each event, so a folder deleted during play is made again.
        File::CreateDirectories(FolderPath());
        // One write of the whole line, so a reader never sees two events run together.
        std::ofstream out(path, std::ios::app | std::ios::binary);
        if (!out) throw FileError("cannot open " + path + ": " + std::strerror(errno));
        const std::string text = line + "\n";
        out.write(text.data(), std::streamsize(text.size()));
        // Buffered output may fail only when flushed, so the stream is checked after this.
        out.flush();
        if (!out) throw FileError("cannot write " + path + ": " + std::strerror(errno));
        failureLogged_ = false;
    } catch (const std::exception& e) {
        // Two failures, a success and another failure log two errors: the first and the last.
        if (!failureLogged_) Debug::LogError(std::string("LocalAnalytics : events are not kept: ") + e.what());
        failureLogged_ = true;
    }
}

}  // namespace engine
