// carchase: the game's entry point. Parses the command line, prepares the data folder and the
// log, picks the window or the headless loop, and runs scene 1 (or the UI demo).
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>

#include "engine/app/Application.h"
#include "engine/app/QuitSignals.h"
#include "engine/app/RunReport.h"
#include "engine/app/SceneStats.h"
#include "engine/app/AudioSetup.h"
#include "engine/replay/ReplayLaunch.h"
#include "engine/log/Debug.h"
#include "engine/app/PlatformSetup.h"
#include "engine/random/Random.h"
#include "engine/services/GamepadRumbleHaptics.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/app/UiPlatform.h"
#include "game/roads/CityCheck.h"
#include "game/scene/GameScene.h"
#include "game/scene/LayoutTour.h"

int main(int argc, char** argv) {
    engine::CommandLineResult parsed = engine::ParseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "carchase: " << parsed.error << "\n" << engine::Usage();
        return 2;
    }
    engine::LaunchOptions& options = parsed.options;
    if (options.help) {
        std::cout << engine::Usage();
        return 0;
    }
    if (options.checkCity) return game::RunCityCheck();
    if (std::string refused = engine::ReplayLaunch::Prepare(options); !refused.empty()) {
        std::cerr << "carchase: " << refused << "\n";
        return 2;
    }
    // TERM, INT and HUP end the run after the frame (saved, reported); SDL keeps its hands off.
    engine::QuitSignals::Install();
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    // The console shows what needs a look; the start's and the services' chatter stays in the
    // log file unless asked for.
    engine::Debug::SetConsoleLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);

    // Chosen once per process, before any audio or video call.
    const bool openAudio = engine::PrepareAudioDriver(options.headless || options.layoutCheck);
    if (options.layoutCheck) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return game::LayoutTour::Run(options.screenshot, options.layoutTextSize);
    }
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
#ifndef __EMSCRIPTEN__  // a browser page has no DISPLAY, yet it is the display
    else if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);  // no display: render offscreen (screenshots)
    }
#endif

    engine::Application app(options);
    engine::DataFolderLock folderLock;  // held for the whole run
    if (std::string why; !folderLock.Acquire(engine::Application::persistentDataPath(), &why)) {
        std::cerr << "carchase: " << why << "\n";
        return 1;
    }
    engine::Debug::OpenLogFile(engine::Application::persistentDataPath() + "/carchase.log");
    engine::Random::InitState(options.seed ? *options.seed : uint32_t(std::random_device{}()));
    game::RegisterScenes();
    if (options.statsEvery) app.AddSystem(std::make_unique<engine::SceneStats>(*options.statsEvery));
    if (!options.headless) {
        if (!engine::AttachWindowPlatform(app)) return 1;
        engine::AttachUiRenderer(app);
        engine::GamepadRumbleHaptics::Attach(app);  // headless runs feel nothing
    }
    engine::AttachAudio(app, openAudio, !options.headless);
    if (std::string refused = engine::ReplayLaunch::Attach(app); !refused.empty()) {
        std::cerr << "carchase: " << refused << "\n";
        return 2;
    }

    const auto began = std::chrono::steady_clock::now();
    const int scene = options.uiDemo ? game::kUiDemoSceneIndex : game::kGameSceneIndex;
    int code = engine::QuitSignals::ExitCode(app.Run(scene));
    if (!options.report.empty()) {
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        try {
            engine::RunReport::Write(options.report, wall);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("carchase : the run report could not be written: ") + e.what());
            if (code == 0) code = 1;
        }
    }
    engine::Debug::CloseLogFile();
    return code;
}
