#pragma once
// The command line's --record and --replay, and the window's memory of play, set up around the
// application: Prepare before it is made (a replay takes the recorded run's launch: seed, bot,
// level, screen), Attach once its data folder and window are there and before the first scene.
#include <string>

namespace engine {

class Application;
struct LaunchOptions;

class ReplayLaunch {
public:
    // Loads and checks --replay's file and settles the seed. Returns the one line that refuses
    // the launch (a missing, foreign or damaged file, a data folder that holds a save), else "".
    static std::string Prepare(LaunchOptions& options);
    // Writes the replay's start files and attaches the replay, the recorder and the crash hook.
    // Returns the line that refuses the launch (a --record file that cannot be written), else "".
    static std::string Attach(Application& app);
};

}  // namespace engine
