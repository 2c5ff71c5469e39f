#pragma once
// The command line of `carchase`.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct LaunchOptions {
    // The longest --seconds a run takes: ten years of game time. Far beyond it the clock's
    // 1/60 s steps no longer add up in a double and the run would never end.
    static constexpr double kMaxSeconds = 10.0 * 365.0 * 24.0 * 3600.0;

    bool help = false;
    bool headless = false;                  // no window, no audio, fixed 1/60 s frames, no sleeping
    std::optional<double> seconds;          // stop after this much game time
    std::string dataDir;                    // empty: the default persistent data path
    std::optional<uint32_t> seed;           // random seed
    std::optional<int> level;               // start on the road at this level (the save keeps its own)
    std::string screenshot;                 // write the last frame as PNG here
    std::optional<double> screenshotEvery;  // and one every this many game seconds beside it
    std::string report;                     // write the run report (JSON) here at exit
    std::string record;                     // write the run's input here as it plays (a replay)
    std::string replay;                     // play this recorded run's input instead of the player's
    bool uiDemo = false;                    // the UI widget demo instead of the game
    bool checkCity = false;                 // check the shipped city map and exit
    bool layoutCheck = false;               // check every screen's layout at five window sizes and exit
    int layoutTextSize = 0;                 // the layout check at this text size only (percent); 0: at each
    bool crossingView = false;              // the camera looks down on the longest queue at a red signal
    bool autopilot = false;                 // a bot plays through the normal input (--autopilot, --bot autopilot)
    bool newcomer = false;                  // --bot newcomer: a bot plays as someone new to the city would
    bool human = false;                     // --bot human: a person's hands on the road driver's way
    int width = 540;                        // window size in pixels (portrait by default)
    int height = 960;
    int fps = 60;           // the window's frame cap (0: uncapped, vsync off too)
    bool fpsGiven = false;  // --fps was on the command line: it wins over the game's own request
    bool verbose = false;   // info lines on standard error too (the log file always has them)

    // Log what the scene holds (objects, tweens, routines) every this many game seconds.
    std::optional<double> statsEvery;
};

struct CommandLineResult {
    LaunchOptions options;
    std::string error;  // empty when the command line is sound
    bool ok() const { return error.empty(); }
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv);
std::string Usage();

}  // namespace engine
