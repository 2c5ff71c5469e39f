// The whole game's fixed step against its limit: bare Bullet doing the same work. The game plays
// (as in BM_GameFixedStep) to a busy moment; a recorder at the physics world's public entry points
// notes what the game asks of Bullet over the next steps (bench/StepRecorder), and the recording
// is replayed on a Bullet world built from it (bench/BareWorld) that answers the same queries with
// the game's own query code. The game is deterministic, so each of its runs starts afresh and
// plays the very stretch that was recorded: the timed runs with nothing attached, one more with
// the recorder and one timed part by part for the breakdown; the bare side replays it as many
// times, and each side's figure is its best run. The two sides' hits and distances are reported
// so the runner takes the ratio only when they agree, and each game run's end is checked against
// the recorded one's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/BareWorld.h"
#include "bench/PlayingGame.h"
#include "bench/StepRecorder.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace {

constexpr double kWarmUpSeconds = 60.0;
constexpr long kSteps = 500;  // 10 s of play
constexpr int kRuns = 3;      // timed runs of each side: the best of these

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs frames until `steps` fixed steps have passed with `recorder` attached to them; false when
// the level ended on the way (the stretch would span two scenes).
bool RunSteps(bench::PlayingGame& game, engine::PhysicsWorld::Recorder* recorder, long steps, double& seconds) {
    const int loads = game.loads();
    engine::PhysicsWorld& physics = game.scene().System<engine::PhysicsWorld>();
    long done = 0;
    seconds = 0.0;
    while (done < steps) {
        game.Frame([&](const std::function<int()>& run) {
            physics.SetRecorder(recorder);
            const auto began = std::chrono::steady_clock::now();
            done += run();
            seconds += Seconds(began);
            physics.SetRecorder(nullptr);
        });
        if (game.loads() != loads) return false;
    }
    seconds /= double(done);
    return true;
}

// Where every body stands: a game run that ends its stretch here played the recorded one.
double Fingerprint(bench::PlayingGame& game) {
    double sum = 0.0;
    for (engine::Rigidbody* body : game.scene().System<engine::PhysicsWorld>().Bodies()) {
        if (!body || !body->inWorld()) continue;
        const engine::Vector3 p = body->transform().position();
        sum += double(p.x) * 1.0 + double(p.y) * 3.0 + double(p.z) * 7.0;
    }
    return sum;
}

// A fresh game played to the stretch, then the stretch with `recorder` attached (or nothing);
// false when the level ended inside it.
bool PlayStretch(engine::PhysicsWorld::Recorder* recorder, double& seconds, double& fingerprint,
                 bench::PlayingGame::Census* census = nullptr, const unsigned int** ignore = nullptr) {
    static unsigned int ignoreRows[32];
    bench::PlayingGame game(bench::PlayingGame::Options{});
    game.Play(kWarmUpSeconds);
    if (census) *census = game.Count();
    if (!RunSteps(game, recorder, kSteps, seconds)) return false;
    fingerprint = Fingerprint(game);
    if (ignore) {
        const unsigned int* rows = game.scene().System<engine::PhysicsWorld>().ignoreMatrix();
        std::copy(rows, rows + 32, ignoreRows);
        *ignore = ignoreRows;
    }
    return true;
}

void BM_GameStepVsBareBullet(benchmark::State& state) {
    bench::PlayingGame::Census census;
    bench::StepRecorder recording;
    bench::StepRecorder profile(true);
    const unsigned int* ignore = nullptr;
    double gameStep = 1e30, recordedStep = 0.0, profiledStep = 0.0, recordedEnd = 0.0, end = 0.0;
    bool sameStretch = true;
    for (auto _ : state) {
        bool played = PlayStretch(&recording, recordedStep, recordedEnd, &census, &ignore);
        for (int run = 0; played && run < kRuns; ++run) {
            double seconds = 0.0;
            played = PlayStretch(nullptr, seconds, end);
            gameStep = std::min(gameStep, seconds);
            sameStretch = sameStretch && end == recordedEnd;
        }
        played = played && PlayStretch(&profile, profiledStep, end);
        sameStretch = sameStretch && end == recordedEnd;
        if (!played) {
            state.SkipWithError("a level ended inside the measured stretch");
            return;
        }
    }
    const int steps = int(recording.steps().size());
    double bareStep = 1e30;
    long bareHits = 0;
    double bareMoved = 0.0, drift = 0.0;
    for (int run = 0; run < kRuns; ++run) {
        // A program of bare Bullet would build its world in fresh memory, not in the blocks the
        // game's pairs came and went in.
        engine::BulletAllocator::ReleaseWaiting();
        bench::BareWorld bare(recording, ignore);
        const auto began = std::chrono::steady_clock::now();
        for (int k = 0; k < steps; ++k) bare.Step(k);
        bareStep = std::min(bareStep, Seconds(began) / double(steps));
        bareHits = bare.hits();
        bareMoved = bare.moved();
        drift = bare.drift();
    }
    engine::BulletAllocator::ReleaseWaiting();
    bench::BareWorld profiled(recording, ignore);
    profiled.SetProfiling(true);
    const auto profileBegan = std::chrono::steady_clock::now();
    for (int k = 0; k < steps; ++k) profiled.Step(k);
    const double profiledBareStep = Seconds(profileBegan) / double(steps);

    double gameMoved = 0.0;
    for (const auto& o : recording.objects()) gameMoved += o.moved;
    long sweeps = 0;
    for (const auto& q : recording.queries()) sweeps += q.radius > 0.0f ? 1 : 0;
    const double perStep = 1.0 / double(steps);
    const double us = 1e6;
    state.counters["gameUsPerStep"] = gameStep * us;
    state.counters["bareUsPerStep"] = bareStep * us;
    state.counters["ratio"] = gameStep / bareStep;
    state.counters["recordedGameUsPerStep"] = recordedStep * us;
    state.counters["sameStretch"] = sameStretch ? 1.0 : 0.0;
    state.counters["runs"] = kRuns;
    state.counters["gameHitsPerStep"] = double(recording.hits()) * perStep;
    state.counters["bareHitsPerStep"] = double(bareHits) * perStep;
    state.counters["gameMetresPerStep"] = gameMoved * perStep;
    state.counters["bareMetresPerStep"] = bareMoved * perStep;
    state.counters["driftMetres"] = drift;
    state.counters["raysPerStep"] = double(recording.queries().size() - size_t(sweeps)) * perStep;
    state.counters["sweepsPerStep"] = double(sweeps) * perStep;
    state.counters["movingPerStep"] = double(recording.states().size()) * perStep;
    state.counters["objects"] = double(recording.objects().size());
    state.counters["steps"] = double(steps);
    state.counters["civilCars"] = census.civilCars;
    state.counters["racers"] = census.racers;
    state.counters["followers"] = census.followers;
    state.counters["cones"] = census.cones;
    // Where the game's step goes (the profiled stretch) and the bare side's parts.
    const double profiledSteps = double(kSteps);
    state.counters["gameQueryUs"] = profile.querySeconds() / profiledSteps * us;
    state.counters["gameBulletUs"] = profile.bulletSeconds() / profiledSteps * us;
    state.counters["gameOtherUs"] =
        profiledStep * us - (profile.querySeconds() + profile.bulletSeconds()) / profiledSteps * us;
    state.counters["gameQueriesPerStep"] = double(profile.queryCount()) / profiledSteps;
    state.counters["bareQueryUs"] = profiled.querySeconds() * perStep * us;
    state.counters["bareBulletUs"] = profiled.bulletSeconds() * perStep * us;
    state.counters["bareOtherUs"] =
        profiledBareStep * us - (profiled.querySeconds() + profiled.bulletSeconds()) * perStep * us;
}
BENCHMARK(BM_GameStepVsBareBullet)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
