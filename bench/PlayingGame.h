#pragma once
// The whole game as it plays, for the benchmarks of its fixed step: headless, the bot at the
// wheel (--autopilot), a fresh data folder with a save record that starts at `level` with a full
// team of followers, the traffic raised to `civilCars`, one seed. Frames of 1/60 s run as the
// frame loop runs them; the fixed steps inside can be watched one by one.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Application;
class Scene;
}  // namespace engine

namespace bench {

class PlayingGame {
public:
    struct Options {
        int level = 2;          // past the tutorial: the garage first, then the road
        int teamUpgrades = 30;  // every follower slot taken
        int civilCars = 24;     // the shipped level has 16; the budget asks for 20 or more
        unsigned seed = 1;
        std::string dataDir;  // wiped first and after; empty: a folder of this process under /tmp
    };
    explicit PlayingGame(const Options& options);
    ~PlayingGame();
    PlayingGame(const PlayingGame&) = delete;
    PlayingGame& operator=(const PlayingGame&) = delete;

    // One frame; `around` (when given) wraps the frame's fixed steps, all of them at once, and
    // is told how many there are (0, 1 or 2).
    void Frame(const std::function<void(const std::function<int()>& steps)>& around = {});
    // Frames until `seconds` of game time have passed on the road (garage time not counted).
    void Play(double seconds);

    engine::Scene& scene() const;
    // Scene loads since the start (the next level reloads the scene).
    int loads() const { return loads_; }
    double gameSeconds() const;

    // What is in play now.
    struct Census {
        int civilCars = 0, racers = 0, followers = 0, cones = 0, bodies = 0, wheels = 0;
        bool chase = false;
    };
    Census Count() const;

private:
    void OnLoaded(engine::Scene& scene);

    Options options_;
    std::string ownFolder_;  // the folder of this process it made, removed at the end
    std::unique_ptr<engine::Application> app_;
    engine::Scene* scene_ = nullptr;
    int loads_ = 0;
};

}  // namespace bench
