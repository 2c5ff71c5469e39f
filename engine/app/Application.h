#pragma once
// The frame loop. One thread; each frame: input, fixed steps (FixedUpdate, fixed-step routines,
// physics), Update (routines, tweens), LateUpdate, render, end of frame (end-of-frame routines,
// destroyed objects go, a requested scene load happens).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AppSystem.h"
#include "engine/app/LaunchOptions.h"

namespace engine {

class FramePacer;

class Application final : public AppHost {
public:
    explicit Application(LaunchOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application running now (none outside a run).
    static Application* Current() { return current_; }

    // The per-user writable folder: --data-dir, else $XDG_DATA_HOME/carchase, else
    // ~/.local/share/carchase. The folder is created when the application starts.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    static std::string DefaultPersistentDataPath();

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // The window's frame cap in force: --fps when it was given, else the game's request.
    int frameCap() const;
    static int vSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count) { vSyncCount_ = count; }
    static bool isHeadless() { return current_ && current_->options_.headless; }

    // Ends the run after the current frame.
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }

    const LaunchOptions& options() const { return options_; }
    // What Run returns; a service that could not do what the command line asked (a screenshot
    // that could not be written) sets it so a script sees the failure.
    void SetExitCode(int code) override { exitCode_ = code; }
    int exitCode() const { return exitCode_; }

    void AddSystem(std::unique_ptr<AppSystem> system);
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Loads the scene and runs frames until Quit, the window closes, or --seconds of game time.
    // Returns the process exit code. In the browser it hands the frames to the page's animation
    // loop instead and does not return.
    int Run(int firstSceneIndex);
    // Run in its three parts: load the first scene (false when it cannot be built), one frame of
    // the loop (false once the run is over), and the end (the exit code).
    bool Start(int firstSceneIndex);
    bool Step();
    int Finish();
    // One frame of `unscaledSeconds` (tests drive the loop with this).
    void RunFrame(double unscaledSeconds);
    // True during the frame that will end the run (so a screenshot can be taken in it).
    bool IsFinalFrame() const override;

    static constexpr double kHeadlessFrame = 1.0 / 60.0;

private:
    void NotifySceneLoaded();

    using Clock = std::chrono::steady_clock;
    LaunchOptions options_;
    Clock::time_point lastFrameStart_;
    std::unique_ptr<FramePacer> pacer_;  // the window's frame cap (none headless)
    int exitCode_ = 0;
    bool firstFrameShown_ = false;
    std::vector<std::unique_ptr<AppSystem>> systems_;
    const void* lastScene_ = nullptr;
    // Process-wide: one application runs at a time, and what it was asked survives its scenes.
    static inline Application* current_ = nullptr;
    static inline int targetFrameRate_ = -1;
    static inline int vSyncCount_ = 0;
    static inline bool quitRequested_ = false;
};

}  // namespace engine
