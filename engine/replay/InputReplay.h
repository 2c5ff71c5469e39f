#pragma once
// Plays a recorded run back through the same input path: each frame it puts the recorded
// frame's length, window size, pause and input changes where the window's would go (the live
// devices are muted meanwhile), and ends the run after the last recorded frame. At the end it
// says whether the run reached the recorded save and analytics lines.
#include <string>

#include "engine/scene/AppSystem.h"
#include "engine/replay/FrameDecoder.h"
#include "engine/replay/ReplayFile.h"

namespace engine {

class InputReplay : public AppSystem {
public:
    // `file` was loaded and checked (ReplayLaunch); the data folder holds its start files.
    InputReplay(ReplayFile file, std::string dataFolder);
    ~InputReplay() override;
    InputReplay(const InputReplay&) = delete;
    InputReplay& operator=(const InputReplay&) = delete;

    int Order() const override { return -90; }  // right after the window has polled
    void BeginFrame() override;

    long played() const { return played_; }
    bool finished() const { return !hasNext_; }
    // Whether the data folder now holds what the recorded run ended with (false when the file
    // does not say, or the replay has not reached its end).
    bool ReachedRecordedEnd() const;

    // The number of frames in a file's stream; throws ReplayError where it is damaged.
    static long CountFrames(const ReplayFile& file);

private:
    ReplayFile file_;
    FrameDecoder decoder_;
    InputFrame next_;
    bool hasNext_ = false;
    long played_ = 0;
    std::string dataFolder_;
};

}  // namespace engine
