#pragma once
// A file that lines are appended to and that never grows past its cap: a line that would take
// it over is written to a fresh file after the old one is renamed to PATH.1 (replacing the one
// before), so the two together hold at most twice the cap and the newest lines are always kept.
// The log and the analytics events are written this way, across runs.
//
// The file is opened without blocking and never through a link, and must be a regular file: a
// FIFO or a device planted at its name is refused (the lines are dropped) instead of holding
// the game. A line is also dropped when the disk has less free space than the file's reserve,
// so a file that can be spared never takes the last of the disk from the save.
#include <cstddef>
#include <string>

namespace engine {

class RotatingFile {
public:
    explicit RotatingFile(std::size_t cap = kDefaultCap, std::size_t reserve = 0) : cap_(cap), reserve_(reserve) {}
    ~RotatingFile();
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    static constexpr std::size_t kDefaultCap = 256u * 1024u;

    // Opens (or creates) the file at `path`; false with `why` set when it cannot be used.
    bool Open(const std::string& path, std::string* why = nullptr);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // Appends `text` in one write (a line: end it with '\n'). False when it was dropped: no file,
    // the disk refused it, or the disk is down to the reserve.
    bool Append(const std::string& text);

    // Removes the rotated file, then (when it was not there and `alsoCurrent`) empties the
    // current one: the space it held is the disk's again. True when it freed anything.
    bool Free(bool alsoCurrent = true);

    // The rotated file of `path`.
    static std::string OldPath(const std::string& path) { return path + ".1"; }

private:
    bool Rotate();
    bool DiskBelowReserve() const;

    std::size_t cap_;
    std::size_t reserve_;
    std::string path_;
    int fd_ = -1;
    std::size_t size_ = 0;
};

}  // namespace engine
