/*
 * Feeds a recorded stream to the game one frame at a time and judges the outcome when destroyed.
 * The decoder runs one frame ahead: BeginFrame applies next_ and then reads its successor, so the
 * end is known while the last frame is being played. The destructor reads the data folder for its
 * verdict, so the game must have written its save and events by then.
 */
#include "engine/replay/InputReplay.h"

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/replay/SaveFolder.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {

// The decoder keeps a view into file_.frames, so file_ must be declared before it and its frames
// left unchanged.
InputReplay::InputReplay(ReplayFile file, std::string dataFolder)
    : file_(std::move(file)),
      decoder_(file_.frames, file_.header.width, file_.header.height, file_.header.paused),
      dataFolder_(std::move(dataFolder)) {
    hasNext_ = decoder_.Next(next_);
    // Size and pause hold from here until the first BeginFrame sets that frame's own.
    Screen::SetSize(file_.header.width, file_.header.height);
    Time::SetPaused(file_.header.paused);
    Input::SetDevicesMuted(true);
}

InputReplay::~InputReplay() {
    Input::SetDevicesMuted(false);
    if (hasNext_) {
        Debug::LogWarning(
            Format("InputReplay : stopped after {0} recorded frames, before the recording's end", played_));
        return;
    }
    if (file_.end.empty()) {
        Debug::LogWarning(
            Format("InputReplay : played all {0} frames; the recorded run did not close its file, so "
                   "there is no end to compare with",
                   played_));
        return;
    }
    // With exceptions off, bad JSON gives a discarded value, which is no object and takes the
    // branch below. So does the "{}" that Parse stores for an empty closing record, with "unknown"
    // as the reason.
    const nlohmann::json end = nlohmann::json::parse(file_.end, nullptr, false);
    if (!end.is_object() || !end.contains("save")) {
        // A crash's file: the run stopped there, with nothing written down of its end.
        const std::string why = end.is_object() && end.contains("ended") && end["ended"].is_string()
                                    ? end["ended"].get<std::string>()
                                    : std::string("unknown");
        Debug::Log(
            Format("InputReplay : played all {0} frames, up to where the recorded run stopped ({1})", played_, why));
    } else if (ReachedRecordedEnd()) {
        Debug::Log(
            Format("InputReplay : played {0} frames and reached the recorded save and analytics lines", played_));
    } else {
        Debug::LogWarning(
            Format("InputReplay : played {0} frames but the save or the analytics lines differ from "
                   "the recorded run's",
                   played_));
    }
}

bool InputReplay::ReachedRecordedEnd() const {
    if (hasNext_) return false;
    const nlohmann::json end = nlohmann::json::parse(file_.end, nullptr, false);
    if (!end.is_object() || !end.contains("save") || !end.contains("events")) return false;
    // The recorder starts its events digest at the size it found, this one at 0: the replay's
    // folder is expected to begin without older events.
    return end["save"] == SaveFolder::Digest(SaveFolder::Read(dataFolder_)) &&
           end["events"] == SaveFolder::EventsDigest(dataFolder_, 0);
}

long InputReplay::CountFrames(const ReplayFile& file) {
    // Walks a decoder of its own from the header's state, so no replay's position is disturbed.
    FrameDecoder decoder(file.frames, file.header.width, file.header.height, file.header.paused);
    InputFrame frame;
    long n = 0;
    while (decoder.Next(frame)) ++n;
    return n;
}

void InputReplay::BeginFrame() {
    // Reached when the stream held no frames, or if another frame begins after Quit was asked for.
    if (!hasNext_) {
        Application::Quit();
        return;
    }
    const InputFrame frame = std::move(next_);
    Input::SetFrameDelta(frame.seconds());
    Screen::SetSize(frame.width, frame.height);
    Time::SetPaused(frame.paused);
    // Kept in recorded order, since a press and a release in one frame would mean something else
    // swapped.
    for (const InputCall& call : frame.calls) Input::Apply(call);
    ++played_;
    hasNext_ = decoder_.Next(next_);
    if (!hasNext_) Application::Quit();  // this frame was the recorded run's last
}

}  // namespace engine
