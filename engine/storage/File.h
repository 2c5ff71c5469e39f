#pragma once
// Whole-file text reading and writing for the data folder and the assets.
//
// Reads never wait and never swallow the disk: the file is opened without blocking (a FIFO
// planted where a save or an asset should be cannot hold the start), must be a regular file, and
// may be no larger than a limit (a few MB; /dev/zero or a sparse gigabyte is refused with a line
// instead of being read until memory runs out).
//
// Writes replace the file atomically: the text goes to a temporary file created fresh beside it
// under a name of its own (PATH.tmp-XXXXXX, created exclusively and never through a link, so
// a link planted there is never written through and two writers never share one), is flushed
// to the disk, and is then renamed over the old file, but only over a regular file or over
// nothing: a device, a FIFO, a folder or a link at PATH is refused. A crash or a kill in the
// middle of a save leaves the previous file intact. A disk found full asks SpaceReclaim to free
// what the game can spare (analytics first) and tries once more.
#include <cstddef>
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
    // The most a read takes by default: saves and assets are far smaller.
    static constexpr std::size_t kReadLimit = 8u << 20;

    static bool Exists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Creates the folder and any missing parents; throws FileError when it cannot.
    static void CreateDirectories(const std::string& path);

    // All of the file's text, or nothing when there is no such file. Throws FileError when the
    // file exists but cannot be read, is not a regular file, or is larger than `limit` bytes.
    static std::optional<std::string> ReadAllText(const std::string& path, std::size_t limit = kReadLimit);
    // Replaces the file's whole content with `text` (creating it), atomically. Throws FileError;
    // on failure the previous file is untouched.
    static void WriteAllText(const std::string& path, const std::string& text);
    // Renames `from` to `to`, replacing `to`. Throws FileError.
    static void Move(const std::string& from, const std::string& to);
    // Moves a file that cannot be used out of the way, to PATH.damaged (PATH.damaged-2, -3, ...
    // when earlier ones are there, so none is ever replaced). Returns the new name; throws FileError.
    static std::string SetAside(const std::string& path);
    // Keeps a copy of the file beside it as PATH.<what> (PATH.<what>-2, -3, ... when earlier
    // ones are there), leaving the file itself where it is. Returns the copy's name; throws FileError.
    static std::string CopyAside(const std::string& path, const std::string& what);

    // True when `name` (a file name or a path) is one of the temporary files a write of `path`
    // goes through: PATH.tmp-XXXXXX.
    static bool IsTemporaryOf(const std::string& name, const std::string& path);

    // The steps of WriteAllText, in order. Tests hand in a hook that answers each step with an
    // errno (0: go on) to stand for a full disk, a refused folder or a failing rename; a failing
    // Write step writes half of the text first, as a disk that fills up does. The hook is given
    // the temporary file and the file it is to replace.
    enum class Step { Open, Write, Sync, Close, Rename };
    using FaultHook = std::function<int(Step step, const std::string& temporary, const std::string& path)>;
    static void SetFaultHook(FaultHook hook);
};

}  // namespace engine
