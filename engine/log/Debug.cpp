/*
 * Passes messages through Write, which adds the prefix, counts warnings and errors, and then
 * serves standard error, the file and the listeners in that order. The counts rise even when echo
 * is off and no file is open. The state is created on first use, so logging also works while other
 * static objects are being set up.
 */
#include "engine/log/Debug.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::unique_ptr<std::ofstream> file;
    bool echo = true;
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextToken = 1;
    int errors = 0;
    int warnings = 0;
};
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
    // Assigning the new stream closes a file opened earlier.
    s.file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*s.file) {
        // Dropped before the warning is written, so Write skips the unusable file and the warning
        // reaches standard error and the listeners only.
        s.file.reset();
        Write(LogLevel::Warning, "Debug : cannot open the log file " + path);
    }
}

void Debug::CloseLogFile() {
    State().file.reset();
}
void Debug::SetEchoToStderr(bool echo) {
    State().echo = echo;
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
    if (s.echo) std::cerr << line << '\n';
    if (s.file) {
        *s.file << line << '\n';
        // Flushed after every line, so the last messages before a crash are not left in the
        // stream's buffer.
        s.file->flush();
    }
    // Erasing from the live list would invalidate the loop's iterators. With the copy, a listener
    // removed during this write still gets the line, and one added gets only later lines.
    auto listeners = s.listeners;  // a listener may remove itself
    for (auto& [token, fn] : listeners) fn(level, line);
}

}  // namespace engine
