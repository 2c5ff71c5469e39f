#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>

#include "engine/scene/AppSystem.h"
#include "engine/replay/CrashReplay.h"
#include "engine/input/Input.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/InputReplay.h"
#include "engine/replay/ReplayFile.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A key held down for a while, then a crash in the middle of a frame.
class CrashingHands : public AppSystem {
public:
    explicit CrashingHands(int crashAt, int signal) : crashAt_(crashAt), signal_(signal) {}
    int Order() const override { return 2000; }  // after the recorder has taken the frame
    void BeginFrame() override {
        ++frame_;
        if (frame_ == 10) Input::SetKey(Key::W, true);
        if (frame_ == crashAt_) std::raise(signal_);
    }

private:
    int frame_ = 0;
    int crashAt_;
    int signal_;
};

void PlayAndCrash(const std::string& folder, const std::string& record, int signal) {
    LaunchOptions options;
    options.dataDir = folder;
    options.seed = 5;
    testing_support::TestWorld world(options);
    ReplayHeader header = ReplayHeader::Of(options);
    header.build = "test";
    auto recorder = std::make_unique<InputRecorder>(header, folder);
    std::string error;
    if (!recorder->OpenFile(record, error)) return;
    recorder->KeepInMemory();
    CrashReplay::Install();
    world.app().AddSystem(std::move(recorder));
    world.app().AddSystem(std::make_unique<CrashingHands>(90, signal));
    world.Frames(100);
}

}  // namespace

TEST(CrashReplayDeathTest, AFaultOrAFailedAssertionWritesThePlayUpToItsFrameAndNamesTheFile) {
    for (int signal : {SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(signal);
        testing_support::TempDir folder;
        const std::string record = folder.path() + "/run.replay";
        EXPECT_DEATH(PlayAndCrash(folder.path(), record, signal),
                     "the game stopped .*its last play is in .*/replays/crash-");
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() + "/replays"))
            written.push_back(entry.path().string());
        ASSERT_EQ(written.size(), 1u);
        // Both the window's memory and the --record file hold every frame up to the crash's, closed.
        for (const std::string& path : {written[0], record}) {
            const ReplayFile file = ReplayFile::Load(path);
            EXPECT_EQ(InputReplay::CountFrames(file), 90);
            EXPECT_NE(file.end.find("\"ended\":\"SIG"), std::string::npos) << file.end;
        }
    }
}
