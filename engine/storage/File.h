#pragma once
// Whole-file text reading and writing for the data folder. Writes replace the file atomically:
// the text goes to a temporary file beside it, is flushed to the disk, and is then renamed over
// the old file, so a crash or a kill in the middle of a save leaves the previous file intact.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// A file or folder operation that did not succeed; the message names the path and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class File {
public:
    static bool Exists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Creates the folder and any missing parents; throws FileError when it cannot.
    static void CreateDirectories(const std::string& path);

    // All of the file's text, or nothing when there is no such file. Throws FileError when the
    // file exists but cannot be read.
    static std::optional<std::string> ReadAllText(const std::string& path);
    // Replaces the file's whole content with `text` (creating it), atomically. Throws FileError;
    // on failure the previous file is untouched.
    static void WriteAllText(const std::string& path, const std::string& text);
    // Renames `from` to `to`, replacing `to`. Throws FileError.
    static void Move(const std::string& from, const std::string& to);
    // Moves a file that cannot be used out of the way, to PATH.damaged (PATH.damaged-2, -3, ...
    // when earlier ones are there, so none is ever replaced). Returns the new name; throws FileError.
    static std::string SetAside(const std::string& path);

    // The temporary file a write goes through before it replaces `path`.
    static std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

    // The steps of WriteAllText, in order. Tests hand in a hook that answers each step with an
    // errno (0: go on) to stand for a full disk, a refused folder or a failing rename; a failing
    // Write step writes half of the text first, as a disk that fills up does.
    enum class Step { Open, Write, Sync, Close, Rename };
    using FaultHook = std::function<int(Step step, const std::string& path)>;
    static void SetFaultHook(FaultHook hook);
};

}  // namespace engine
