#pragma once
// Records the run's input as it reaches the game: each frame, after every system that feeds
// engine::Input has done so, it takes the frame's changes, rounds the frame's length to the
// file's ticks (so the run plays with the very length a replay will give it) and adds the frame
// to the stream. --record FILE streams it to the file, a record every one to ten seconds. In a window
// it also keeps the run in memory, and F9, a crash or a failed assertion writes it to
// <data>/replays/ with the files the run started from, so a bug report carries its own
// reproduction; the log line names the file.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/scene/AppSystem.h"
#include "engine/replay/FrameEncoder.h"
#include "engine/replay/ReplayHeader.h"

namespace engine {

class InputRecorder : public AppSystem {
public:
    // The memory's share: some thirty hours of a person's play (a minute takes about 5 KB).
    static constexpr size_t kMemoryBudget = 8u * 1024u * 1024u;

    // Starts taping the input now; `header` names the run and the files it starts from.
    InputRecorder(const ReplayHeader& header, std::string dataFolder);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    int Order() const override { return 1000; }  // after the window, the replay and any other feeder
    void BeginFrame() override;

    // --record FILE. False (with `error`) when the file cannot be written.
    bool OpenFile(const std::string& path, std::string& error);
    void KeepInMemory(size_t budget = kMemoryBudget);
    // Writes the memory to <data>/replays/ and logs the file's name; empty when it could not.
    std::string WriteMemory(const std::string& why);
    // A crash: the file and the memory take their last frames with plain system calls and no
    // new memory; the line naming the file goes to standard error and to carchase.log.
    void WriteAfterCrash(const char* why);

    long frames() const { return frames_; }
    // The recorder of the running application, if any.
    static InputRecorder* Active() { return active_; }

private:
    void CloseChunk();
    std::string EndRecord(const std::string& why) const;
    std::string NameFor(const std::string& why) const;

    std::string dataFolder_;
    std::string start_;  // the first line and the header record
    FrameEncoder encoder_;
    std::string chunk_;  // the frames since the last record
    int chunkFrames_ = 0;
    long frames_ = 0;
    double seconds_ = 0.0;  // real seconds recorded
    uint64_t eventsFrom_ = 0;
    int fd_ = -1;
    std::string path_;
    bool memory_ = false;
    size_t budget_ = 0;
    size_t kept_ = 0;
    bool memoryFull_ = false;
    std::deque<std::string> records_;  // in memory: the C records so far
    std::string replaysPath_;          // ready before any crash, as are the file's and the log's
    std::string crashPath_;
    std::string logPath_;
    static inline InputRecorder* active_ = nullptr;
};

}  // namespace engine
