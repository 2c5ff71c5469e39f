/*
 * Turns a replay file into launch options, then into a system of the running application, and sets
 * up recording beside it. Prepare leaves the loaded file in Pending and Attach takes it from
 * there, so the two must run in that order in one process, with the options Prepare changed handed
 * to the application. Either one refuses the launch by returning a line of text; an empty string
 * means go on.
 */
#include "engine/replay/ReplayLaunch.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "engine/app/Application.h"
#include "engine/replay/BuildIdentity.h"
#include "engine/replay/CrashReplay.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/InputReplay.h"
#include "engine/replay/ReplayError.h"
#include "engine/replay/SaveFolder.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Holds the checked file between Prepare and Attach; empty when nothing is to be replayed.
std::optional<ReplayFile>& Pending() {
    static std::optional<ReplayFile> file;
    return file;
}
// A folder of its own for a replay given no --data-dir: the player's save is never its stage.
std::string FreshFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = ".";
    // mkdtemp replaces the six X's in place, so the pattern then holds the new folder's name. An
    // empty result tells Prepare that no folder was made.
    std::string pattern = (base / "carchase-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}
}  // namespace

std::string ReplayLaunch::Prepare(LaunchOptions& options) {
    if (!options.replay.empty()) {
        const std::string& path = options.replay;
        ReplayFile file;
        try {
            file = ReplayFile::Load(path);
            // The count is not used here; the call sits inside the try so that a ReplayError from
            // it refuses the launch before the application is made.
            InputReplay::CountFrames(file);
        } catch (const ReplayError& e) {
            return "cannot replay " + path + ": " + e.what();
        }
        if (file.header.build != BuildIdentity::Get())
            return "cannot replay " + path + ": it was recorded by another build of the game (" + file.header.build +
                   "; this one is " + BuildIdentity::Get() + ")";
        if (options.dataDir.empty()) {
            options.dataDir = FreshFolder();
            if (options.dataDir.empty()) return "cannot replay " + path + ": no folder could be made to play it in";
            std::cout << "carchase: replaying in " << options.dataDir << "\n";
        } else if (!SaveFolder::IsEmpty(options.dataDir)) {
            return "cannot replay " + path + ": --data-dir " + options.dataDir +
                   " already holds files; a replay starts from its own save, so give it a new or empty folder";
        }
        // Done after the checks, so a refused replay leaves the launch settings as they were
        // given. It also sets the seed, which makes the choice of a random one below pass a replay
        // by.
        file.header.ApplyTo(options);
        // The file's last frame ends the run, however long game time stood still in it.
        if (!options.seconds) options.seconds = LaunchOptions::kMaxSeconds;
        Pending() = std::move(file);
    }
    // A replay needs the seed: a recording, or a window that keeps its play in memory, picks one.
    if (!options.seed && (!options.record.empty() || !options.headless))
        options.seed = uint32_t(std::random_device{}());
    return {};
}

std::string ReplayLaunch::Attach(Application& app) {
    const LaunchOptions& options = app.options();
    const std::string& data = Application::persistentDataPath();
    if (Pending()) {
        // Moving the file out and emptying the slot keeps a second Attach from playing it again.
        ReplayFile file = std::move(*Pending());
        Pending().reset();
        try {
            // The start files must be in place before SaveFolder::Read below, so that a replay
            // which is itself being recorded stores them in its new header.
            SaveFolder::Write(data, file.header.files);
        } catch (const std::exception& e) {
            return "cannot replay " + options.replay + ": its save cannot be written: " + e.what();
        }
        Debug::Log(Format("InputReplay : playing {0} (recorded in a {1} run of seed {2}) in {3}", options.replay,
                          file.header.recordedIn, file.header.seed, data));
        app.AddSystem(std::make_unique<InputReplay>(std::move(file), data));
    }
    // A window run without a replay keeps its play in memory even when it also records to a file;
    // a headless run records only when asked to.
    const bool memory = !options.headless && options.replay.empty();
    if (options.record.empty() && !memory) return {};
    // Of supplies what was asked for; the lines after it overwrite the size with the real screen's
    // and add what only the running application knows.
    ReplayHeader header = ReplayHeader::Of(options);
    header.build = BuildIdentity::Get();
    header.width = Screen::width();
    header.height = Screen::height();
    header.paused = Time::paused();
    header.files = SaveFolder::Read(data);
    auto recorder = std::make_unique<InputRecorder>(header, data);
    if (!options.record.empty()) {
        std::string error;
        if (!recorder->OpenFile(options.record, error)) return error;
    }
    if (memory) recorder->KeepInMemory();
    CrashReplay::Install();
    app.AddSystem(std::move(recorder));
    return {};
}

}  // namespace engine
