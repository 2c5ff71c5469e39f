#pragma once
// A small world for tests: a new run of the game (nothing an earlier world carried across its
// reloads), a fresh empty scene, a manual clock (frames of 1/60 s unless told otherwise), a
// temporary data folder that is removed afterwards, and the log captured.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/SceneManager.h"

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    void Clear() { lines_.clear(); }

private:
    int token_;
    std::vector<std::string> lines_;
};

class TestWorld {
public:
    explicit TestWorld(engine::LaunchOptions options = {});
    ~TestWorld();

    engine::Scene& scene() { return engine::SceneManager::Active(); }
    engine::Application& app() { return *app_; }
    const std::string& dataDir() const { return dir_.path(); }
    LogCapture& log() { return log_; }

    engine::GameObject* Create(const std::string& name, engine::Transform* parent = nullptr);

    void Frame(double seconds = engine::Application::kHeadlessFrame);
    void Frames(int count, double seconds = engine::Application::kHeadlessFrame);
    // Runs whole frames until `seconds` of game time have passed.
    void RunFor(double seconds, double frame = engine::Application::kHeadlessFrame);

private:
    TempDir dir_;
    LogCapture log_;
    std::unique_ptr<engine::Application> app_;
};

}  // namespace testing_support
