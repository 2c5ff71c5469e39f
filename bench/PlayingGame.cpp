/*
 * Plays the whole game headless inside the calling process, with the autopilot driving, from a
 * save record written just before launch. The constructor writes that record, starts the
 * application and loads the game scene; each load, first or later, comes in through OnLoaded,
 * which replaces the scene pointer the other methods read. Frame then advances the game and hands
 * its fixed steps to the caller to time, Play repeats it until enough road time has passed, and
 * Count samples what is in play.
 */
#include "bench/PlayingGame.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "bench/BenchSetup.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/racers/RacerAI.h"
#include "game/scene/GameScene.h"
#include "game/services/SessionState.h"
#include "game/traffic/CivilCarsSpawner.h"
#include "game/traffic/Vehicle.h"
#include "game/vehicles/FollowerCar.h"

namespace bench {

namespace {

// The save record the game restores: a player past the tutorial with a full team.
void WriteSave(const std::string& dataDir, const PlayingGame::Options& o) {
    std::filesystem::create_directories(dataDir + "/data");
    std::ofstream save(dataDir + "/data/USER_DATA.json");
    save << "{\"dataVersion\":1,\"level\":" << o.level << ",\"teamUpgrades\":" << o.teamUpgrades
         << ",\"tutorialStepsCompleted\":3}";
    // A failed open also leaves the stream in a failed state, so this one test covers the open and
    // the insertions.
    if (!save) throw std::runtime_error("PlayingGame : cannot write the save record in " + dataDir);
}

}  // namespace

PlayingGame::PlayingGame(const Options& options) : options_(options) {
    // The process id keeps concurrent benchmark processes apart. ownFolder_ stays empty when the
    // caller names a folder, and the destructor picks what to delete by that.
    if (options_.dataDir.empty()) {
        ownFolder_ = "/tmp/carchase-bench-" + std::to_string(getpid());
        options_.dataDir = ownFolder_ + "/playing";
    }
    // Nothing saved by an earlier run may survive, so a folder named by the caller is wiped as
    // well.
    std::filesystem::remove_all(options_.dataDir);
    WriteSave(options_.dataDir, options_);
    engine::LaunchOptions launch = BenchSetup::Headless();
    launch.dataDir = options_.dataDir;
    launch.autopilot = true;
    launch.seed = options_.seed;
    // What an earlier game in this process carried across its reloads would make this one play
    // differently: each starts a new run.
    game::StartNewSession();
    app_ = std::make_unique<engine::Application>(launch);
    // Seeding after the application is built keeps any draws made during its construction from
    // shifting the level's sequence.
    engine::Random::InitState(options_.seed);
    game::RegisterScenes();
    // Must come before the load: OnLoaded is what sets scene_, which is checked below.
    engine::SceneManager::onSceneLoaded.Add(this, &PlayingGame::OnLoaded);
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    if (!scene_) throw std::runtime_error("PlayingGame : the game scene did not load");
}

PlayingGame::~PlayingGame() {
    // The event outlives this object, so the handler has to go before the members do.
    engine::SceneManager::onSceneLoaded.Remove(this, &PlayingGame::OnLoaded);
    engine::SceneManager::UnloadActiveScene();
    app_.reset();
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(ownFolder_.empty() ? options_.dataDir : ownFolder_, ec);
}

engine::Scene& PlayingGame::scene() const {
    return *scene_;
}

double PlayingGame::gameSeconds() const {
    return engine::Time::timeAsDouble();
}

// A freshly built level: its traffic is set up at the end of its first frame, so the count of
// cars can still be raised here.
void PlayingGame::OnLoaded(engine::Scene& scene) {
    scene_ = &scene;
    // The first load counts too, so reloads are loads() - 1.
    ++loads_;
    if (auto* spawner = scene.FindFirst<game::CivilCarsSpawner>(true)) spawner->neededCivilCars = options_.civilCars;
}

// The frame loop's frame (engine::Application::RunFrame) with its fixed steps in reach; headless,
// there are no application systems to run.
void PlayingGame::Frame(const std::function<void(const std::function<int()>&)>& around) {
    engine::Input::BeginFrame();
    engine::Time::BeginFrame(engine::Application::kHeadlessFrame);
    engine::Scene& scene = *scene_;
    scene.RunStarts();
    scene.RunBeginFrame();
    // Returns how many steps ran, which can be zero: at 1/60 s frames and 1/50 s steps, 60 frames
    // hold about 50 steps.
    auto steps = [&scene] {
        int n = 0;
        while (engine::Time::BeginFixedStep()) {
            scene.RunFixedStep();
            engine::Time::EndFixedStep();
            ++n;
        }
        return n;
    };
    if (around)
        around(steps);
    else
        steps();
    scene.RunUpdate();
    scene.RunLateUpdate();
    scene.RunEndOfFrame();
    // A load may replace scene_, so it waits until the local reference has had its last use.
    engine::SceneManager::ProcessPendingLoad();
}

void PlayingGame::Play(double seconds) {
    double onRoad = 0.0;
    while (onRoad < seconds) {
        Frame();
        // Frames in slowed or stopped time are played but not counted, so Play(60) takes about
        // 3600 full-speed frames plus those.
        if (engine::Time::timeScale() >= 1.0f) onRoad += engine::Time::deltaTime();
    }
}

PlayingGame::Census PlayingGame::Count() const {
    Census c;
    for (auto* v : scene_->FindAll<game::Vehicle>()) c.civilCars += v->gameObject().activeInHierarchy() ? 1 : 0;
    for (auto* r : scene_->FindAll<game::RacerAI>()) c.racers += r->gameObject().activeInHierarchy() ? 1 : 0;
    for (auto* f : scene_->FindAll<game::FollowerCar>()) c.followers += f->gameObject().activeInHierarchy() ? 1 : 0;
    for (auto* b : scene_->FindAll<engine::Rigidbody>()) {
        if (!b->inWorld()) continue;
        ++c.bodies;
        // Cones are a subset of bodies: one in the world adds to both counts.
        c.cones += b->gameObject().name() == "Cone" ? 1 : 0;
    }
    for (auto* w : scene_->FindAll<engine::WheelCollider>()) c.wheels += w->isActiveAndEnabled() ? 1 : 0;
    if (auto* spawner = scene_->FindFirst<game::CivilCarsSpawner>()) c.chase = spawner->chaseRunning();
    return c;
}

}  // namespace bench
