#include "engine/log/Debug.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/RotatingFile.h"
#include "engine/log/SpaceReclaim.h"

namespace engine {

namespace {
constexpr size_t kMaxHeldLines = 256;  // the start's lines before the file opens are few
// The log keeps its newest 256 KB (and the 256 KB before in carchase.log.1), and leaves the
// last 8 KB of a disk to the save.
constexpr size_t kLogCap = 256u * 1024u;
constexpr size_t kLogReserve = 8u * 1024u;

struct LogState {
    std::unique_ptr<RotatingFile> file;
    int reclaimToken = 0;
    bool echo = true;
    LogLevel consoleLevel = LogLevel::Info;
    std::vector<std::string> held;  // lines shown nowhere yet: no file open, kept off the console
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextToken = 1;
    int errors = 0;
    int warnings = 0;
};
// Process-wide: one log for the whole run, open before the first scene and after the last.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Debug::Log(const std::string& message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(const std::string& message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(const std::string& message) {
    Write(LogLevel::Error, message);
}

void Debug::OpenLogFile(const std::string& path) {
    auto& s = State();
    CloseLogFile();
    auto file = std::make_unique<RotatingFile>(kLogCap, kLogReserve);
    std::string why;
    if (!file->Open(path, &why)) {
        Write(LogLevel::Warning, "Debug : cannot open the log file " + why);
        return;
    }
    s.file = std::move(file);
    // A full disk takes the older half of the log before the save.
    s.reclaimToken = SpaceReclaim::Add(SpaceReclaim::kOldLog, [] {
        auto& st = State();
        return st.file && st.file->Free(false);
    });
    for (const std::string& line : s.held) s.file->Append(line + '\n');
    s.held.clear();
}

void Debug::CloseLogFile() {
    auto& s = State();
    if (s.reclaimToken) SpaceReclaim::Remove(s.reclaimToken);
    s.reclaimToken = 0;
    s.file.reset();
}
void Debug::SetEchoToStderr(bool echo) {
    State().echo = echo;
}
void Debug::SetConsoleLevel(LogLevel least) {
    State().consoleLevel = least;
}

int Debug::AddListener(Listener listener) {
    auto& s = State();
    s.listeners.emplace_back(s.nextToken, std::move(listener));
    // Returns the token just stored and then moves on, so tokens run 1, 2, 3 and a removed one is
    // not handed out again.
    return s.nextToken++;
}

void Debug::RemoveListener(int token) {
    auto& l = State().listeners;
    for (auto it = l.begin(); it != l.end(); ++it) {
        if (it->first == token) {
            l.erase(it);
            return;
        }
    }
}

int Debug::ErrorCount() {
    return State().errors;
}
int Debug::WarningCount() {
    return State().warnings;
}
void Debug::ResetCounts() {
    State().errors = 0;
    State().warnings = 0;
}

void Debug::Write(LogLevel level, const std::string& message) {
    auto& s = State();
    std::string line;
    if (level == LogLevel::Warning) {
        line = "Warning: " + message;
        ++s.warnings;
    } else if (level == LogLevel::Error) {
        line = "Error: " + message;
        ++s.errors;
    } else {
        line = message;
    }
    const bool shown = s.echo && level >= s.consoleLevel;
    if (shown) std::cerr << line << '\n';
    if (s.file) {
        s.file->Append(line + '\n');
    } else if (!shown && s.echo && s.held.size() < kMaxHeldLines) {
        s.held.push_back(line);
    }
    auto listeners = s.listeners;  // a listener may remove itself
    for (auto& [token, fn] : listeners) fn(level, line);
}

}  // namespace engine
