// The whole game's fixed step against bare Bullet doing the same work. The game plays (as in
// BM_GameFixedStep) to a busy moment; then, over the next steps, a recorder at the physics
// world's public entry points notes what the game asks of Bullet (bench/StepRecorder) while the
// game's steps are timed; the recording is replayed on a plain Bullet world built from it
// (bench/BareWorld) and timed the same way. The two sides' hits and distances are reported so
// the runner takes the ratio only when they agree. A second stretch, timed part by part, shows
// where the game's step goes (its queries, Bullet's step, the rest), and a third, with nothing
// attached, what the recording itself costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/BareWorld.h"
#include "bench/PlayingGame.h"
#include "bench/StepRecorder.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace {

constexpr double kWarmUpSeconds = 60.0;
constexpr long kSteps = 500;  // 10 s of play
constexpr int kBareRuns = 3;  // the bare replay's time: the best of these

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

void BM_GameStepVsBareBullet(benchmark::State& state) {
    bench::PlayingGame game(bench::PlayingGame::Options{});
    game.Play(kWarmUpSeconds);
    const bench::PlayingGame::Census census = game.Count();
    bench::StepRecorder recording;
    bench::StepRecorder profile(true);
    double gameStep = 0.0, profiledStep = 0.0, plainStep = 0.0;
    for (auto _ : state) {
        if (!RunSteps(game, &recording, kSteps, gameStep) || !RunSteps(game, &profile, kSteps, profiledStep) ||
            !RunSteps(game, nullptr, kSteps, plainStep)) {
            state.SkipWithError("a level ended inside the measured stretch");
            return;
        }
    }
    const unsigned int* ignore = game.scene().System<engine::PhysicsWorld>().ignoreMatrix();
    const int steps = int(recording.steps().size());
    double bareStep = 1e30;
    long bareHits = 0;
    double bareMoved = 0.0, drift = 0.0;
    for (int run = 0; run < kBareRuns; ++run) {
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
    state.counters["plainGameUsPerStep"] = plainStep * us;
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
