#pragma once
// The command line of `carchase`.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct LaunchOptions {
    bool help = false;
    bool headless = false;          // no window, no audio, fixed 1/60 s frames, no sleeping
    std::optional<double> seconds;  // stop after this much game time
    std::string dataDir;            // empty: the default persistent data path
    std::optional<uint32_t> seed;   // random seed
    std::string screenshot;         // write the last frame as PNG here
    std::string report;             // write the run report (JSON) here at exit
    bool uiDemo = false;            // the UI widget demo instead of the game
    bool checkCity = false;         // check the shipped city map and exit
    bool autopilot = false;         // a bot plays through the normal input
    int width = 540;                // window size in pixels (portrait by default)
    int height = 960;
    int fps = 60;  // the window's frame cap (0: uncapped, vsync off too)
};

struct CommandLineResult {
    LaunchOptions options;
    std::string error;  // empty when the command line is sound
    bool ok() const { return error.empty(); }
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv);
std::string Usage();

}  // namespace engine
