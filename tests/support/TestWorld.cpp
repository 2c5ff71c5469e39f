/*
 * Builds a headless game in a temporary folder and steps it by hand, frame by frame. A world's
 * folder and log capture are members declared before the application, so they exist before it
 * starts and outlast it. Every way of advancing time ends in Frame, which runs one application
 * frame.
 */
#include "support/TestWorld.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/render/ScreenWork.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "game/services/SessionState.h"

namespace testing_support {

TempDir::TempDir() {
    auto base = std::filesystem::temp_directory_path();
    std::random_device rd;
    for (;;) {
        // create_directory returns false for a name already taken, so the loop draws another
        // number until this call made the folder itself.
        auto p = base / ("carchase-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        std::error_code ec;
        if (std::filesystem::create_directory(p, ec)) {
            path_ = p.string();
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have made the folder read-only, which would block deleting its contents.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
    engine::Debug::SetEchoToStderr(false);
    token_ = engine::Debug::AddListener([this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    engine::Debug::RemoveListener(token_);
    engine::Debug::SetEchoToStderr(true);
}

bool LogCapture::Contains(const std::string& text) const {
    return Count(text) > 0;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

TestWorld::TestWorld(engine::LaunchOptions options) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    game::StartNewSession();
    options.headless = true;
    if (options.dataDir.empty()) options.dataDir = dir_.path();
    app_ = std::make_unique<engine::Application>(options);
    engine::ScreenWork::Ask(true);  // the tests look at what a window would show too
    engine::SceneManager::CreateEmptyScene("Test");
}

TestWorld::~TestWorld() {
    // The scene goes first, while the application still exists.
    engine::SceneManager::UnloadActiveScene();
    app_.reset();
    engine::ScreenWork::Ask(false);
    engine::Time::Reset();
}

engine::GameObject* TestWorld::Create(const std::string& name, engine::Transform* parent) {
    return scene().Create(name, parent);
}

void TestWorld::Frame(double seconds) {
    app_->RunFrame(seconds);
}

void TestWorld::Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) Frame(seconds);
}

void TestWorld::RunFor(double seconds, double frame) {
    // The small tolerance absorbs rounding: 60 frames of 1/60 s may sum to just under 1, and would
    // otherwise cost a 61st.
    double end = engine::Time::timeAsDouble() + seconds - 1e-9;
    // Ends the loop if game time stands still, as at time scale 0.
    int guard = 0;
    while (engine::Time::timeAsDouble() < end && guard++ < 10000000) Frame(frame);
}

}  // namespace testing_support
