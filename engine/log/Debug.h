#pragma once
// The game's debug log: plain lines to standard error and to carchase.log in the data folder.
// Warnings and errors say so at the start of the line ("Warning: ...", "Error: ..."). The file
// and the listeners get every line; standard error may show only the lines from a level up.
#include <functional>
#include <string>

#include "engine/log/Format.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    // Opens (appends to) the log file; lines logged before this go to standard error only. The
    // file is capped: past 256 KB it is renamed to PATH.1 and begun again (see RotatingFile).
    static void OpenLogFile(const std::string& path);
    static void CloseLogFile();
    // Standard error can be silenced (tests that expect errors keep their output quiet).
    static void SetEchoToStderr(bool echo);
    // The least level standard error shows: Info (the default) shows every line; the game's
    // normal run shows warnings and errors only, its --verbose run everything. Lines kept off
    // standard error before the log file is open are written to it when it opens.
    static void SetConsoleLevel(LogLevel least);

    // Listeners see every line as written (tests capture log lines this way). Returns a token.
    using Listener = std::function<void(LogLevel, const std::string& line)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int token);

    // The counts since start (or the last reset), so a run can report "no error line".
    static int ErrorCount();
    static int WarningCount();
    static void ResetCounts();

private:
    static void Write(LogLevel level, const std::string& message);
};

}  // namespace engine
