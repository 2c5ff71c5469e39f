#pragma once
// The start of a replay: what the recorded run was launched with and what its data folder held,
// everything a later process needs to begin the same run. Kept as one line of JSON.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {

struct LaunchOptions;

struct ReplayHeader {
    std::string build;           // the identity of the build that recorded it
    std::string recordedIn;      // "window" or "headless"
    std::string scene = "game";  // "game" or "ui-demo"
    uint32_t seed = 0;           // the random source's seed
    std::string bot;             // "", "autopilot", "newcomer" or "human"
    std::optional<int> level;    // --level, when it was given
    int width = 540;             // the screen at the start, in pixels
    int height = 960;
    bool paused = false;                       // whether the game stood paused then
    std::map<std::string, std::string> files;  // the save state by path in the data folder

    // The header of a run about to start with these options (its seed already chosen).
    static ReplayHeader Of(const LaunchOptions& options);
    // Puts the recorded launch into `options` (seed, bot, level, size, scene).
    void ApplyTo(LaunchOptions& options) const;

    std::string ToJson() const;
    // Throws ReplayError when the text is not such a header.
    static ReplayHeader FromJson(const std::string& text);
};

}  // namespace engine
