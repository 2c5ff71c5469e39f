#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/app/ProcessClock.h"
#include "engine/app/QuitSignals.h"
#include "engine/app/RunStats.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/render/ScreenWork.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FramePacer.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
template <class F>
void Guard(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(Format("{0} threw: {1}", what, e.what()));
    } catch (...) {
        Debug::LogError(Format("{0} threw", what));
    }
}
}  // namespace

std::string Application::DefaultPersistentDataPath() {
    return DataFolder::DefaultPath();
}

const std::string& Application::persistentDataPath() {
    return DataFolder::Path();
}

void Application::SetPersistentDataPath(const std::string& path) {
    DataFolder::SetPath(path);
}

Application::Application(LaunchOptions options) : options_(std::move(options)) {
    current_ = this;
    ScreenWork::SetHeadless(options_.headless);
    quitRequested_ = false;
    // The window's pacing: at the display's rate and at most --fps; uncapped means no vsync either.
    targetFrameRate_ = options_.fps;
    vSyncCount_ = options_.fps > 0 ? 1 : 0;
    SetPersistentDataPath(options_.dataDir.empty() ? DefaultPersistentDataPath() : options_.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(persistentDataPath(), ec);
    if (ec)
        Debug::LogWarning("Application : cannot create the data folder " + persistentDataPath() + ": " + ec.message());
    Time::Reset();
    Input::Reset();
    RunStats::Reset();
    if (options_.headless) Screen::SetSize(options_.width, options_.height);
}

Application::~Application() {
    systems_.clear();
    if (current_ == this) {
        current_ = nullptr;
        ScreenWork::SetHeadless(false);
    }
}

void Application::AddSystem(std::unique_ptr<AppSystem> system) {
    system->host_ = this;
    int order = system->Order();
    auto it = std::find_if(systems_.begin(), systems_.end(), [&](auto& s) { return s->Order() > order; });
    systems_.insert(it, std::move(system));
    if (Scene* scene = SceneManager::GetActiveScene()) systems_.back()->OnSceneLoaded(*scene);
}

void Application::NotifySceneLoaded() {
    Scene* scene = SceneManager::GetActiveScene();
    if (scene == lastScene_) return;
    lastScene_ = scene;
    if (!scene) return;
    for (auto& s : systems_) Guard("an application system (OnSceneLoaded)", [&] { s->OnSceneLoaded(*scene); });
}

bool Application::IsFinalFrame() const {
    if (quitRequested_ || QuitSignals::Received()) return true;
    return options_.seconds && Time::timeAsDouble() + 1e-9 >= *options_.seconds;
}

void Application::RunFrame(double unscaledSeconds) {
    const auto began = std::chrono::steady_clock::now();
    NotifySceneLoaded();
    Input::BeginFrame(unscaledSeconds);
    for (auto& s : systems_) Guard("an application system (BeginFrame)", [&] { s->BeginFrame(); });

    Time::BeginFrame(Input::frameDelta());  // a recording rounds it, a replay gives the recorded one
    Scene* scene = SceneManager::GetActiveScene();
    if (scene) {
        scene->RunStarts();
        scene->RunBeginFrame();
        while (Time::BeginFixedStep()) {
            scene->RunFixedStep();
            Time::EndFixedStep();
        }
        scene->RunUpdate();
        scene->RunLateUpdate();
    }
    if (scene)
        for (auto& s : systems_) Guard("an application system (Render)", [&] { s->Render(*scene); });
    for (auto& s : systems_) Guard("an application system (Present)", [&] { s->Present(); });
    if (scene) scene->RunEndOfFrame();
    Guard("the scene load", [] { SceneManager::ProcessPendingLoad(); });
    NotifySceneLoaded();
    RunStats::CountFrame(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
}

int Application::Run(int firstSceneIndex) {
    if (!Start(firstSceneIndex)) return 1;
#ifdef __EMSCRIPTEN__
    // The browser draws between animation frames: hand it one frame at a time. main() does not
    // return from here (its stack stays), and the last frame ends the loop.
    emscripten_set_main_loop_arg(
        [](void* app) {
            auto* self = static_cast<Application*>(app);
            if (self->Step()) return;
            self->Finish();
            emscripten_cancel_main_loop();
        },
        this, 0, 1);
#endif
    while (Step()) {
    }
    return Finish();
}

bool Application::Start(int firstSceneIndex) {
    try {
        SceneManager::LoadSceneNow(firstSceneIndex);
    } catch (const std::exception& e) {
        Debug::LogError(Format("Application : the scene {0} could not be loaded: {1}", firstSceneIndex, e.what()));
        // What the builder made before it failed goes now, while the class-wide events its
        // components left on are still alive (at exit they would be gone before the scene).
        Guard("the scene unload", [] { SceneManager::UnloadActiveScene(); });
        systems_.clear();
        return false;
    }
    NotifySceneLoaded();
    lastFrameStart_ = Clock::now();
    return true;
}

bool Application::Step() {
    if (quitRequested_ || QuitSignals::Received()) return false;
    if (options_.seconds && Time::timeAsDouble() + 1e-9 >= *options_.seconds) return false;
    if (options_.headless) {
        // Game time can stand still (time scale 0); stop after a generous span of frames anyway.
        const double limit = options_.seconds ? *options_.seconds : 0.0;
        RunFrame(kHeadlessFrame);
        if (Time::realtimeAsDouble() > std::max(limit * 20.0, limit + 600.0)) {
            Debug::LogWarning("Application : game time stood still; ending the headless run");
            return false;
        }
        return true;
    }
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - lastFrameStart_).count();
    lastFrameStart_ = now;
    RunFrame(Time::frameCount() == 0 ? kHeadlessFrame : dt);
    if (!firstFrameShown_) {  // drawn and presented: what a player waits for after starting the game
        firstFrameShown_ = true;
        char line[80];
        std::snprintf(line, sizeof line, "Application : first frame %.1f ms after the start",
                      ProcessClock::MillisecondsSinceStart());
        Debug::Log(line);
    }
#ifdef __EMSCRIPTEN__  // the browser paces the frames itself
    FramePacer::NoteUnpacedFrame(std::chrono::duration<double>(Clock::now() - now).count());
#else
    if (!pacer_) pacer_ = std::make_unique<FramePacer>(frameCap());
    pacer_->SetCap(frameCap());  // the game may change it while it runs
    pacer_->EndFrame();
#endif
    return true;
}

int Application::frameCap() const {
    // The game asks for its rate (60) when its scene starts; a cap given on the command line
    // (--fps 0 to measure uncapped) still holds.
    return options_.fpsGiven ? options_.fps : targetFrameRate_;
}

int Application::Finish() {
    pacer_.reset();  // logs what the window's frames cost
    SceneManager::UnloadActiveScene();
    systems_.clear();
    return exitCode_;
}

}  // namespace engine
