// The whole game's fixed step, headless: the shipped scene at level 1 (player, racers, the city's
// colliders, every sensor ray), each FixedUpdate and the physics world's step with its callbacks.
// Reports the heap allocations each step makes (the goal is none) next to the time it takes.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchSetup.h"
#include "engine/app/Application.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/scene/GameScene.h"

namespace {

void BM_GameFixedStep(benchmark::State& state) {
    engine::Application app(bench::BenchSetup::Headless());
    engine::Random::InitState(1);
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    engine::Scene& scene = *engine::SceneManager::GetActiveScene();
    // Started, settled, the racers under way and their buffers grown to size.
    for (int i = 0; i < 600; ++i) app.RunFrame(engine::Application::kHeadlessFrame);
    long steps = 0, allocations = 0, bullet = 0, allocating = 0;
    for (auto _ : state) {
        engine::Time::BeginFrame(0.02);
        scene.RunStarts();
        const long before = bench::AllocationCounter::Total();
        const long bulletBefore = bench::AllocationCounter::Bullet();
        while (engine::Time::BeginFixedStep()) {
            scene.RunFixedStep();
            engine::Time::EndFixedStep();
            ++steps;
        }
        const long made = bench::AllocationCounter::Total() - before;
        allocations += made;
        allocating += made > 0 ? 1 : 0;
        bullet += bench::AllocationCounter::Bullet() - bulletBefore;
        // The per-frame passes keep the game as it plays (wheel models, the racers' targets);
        // they are not part of the step.
        state.PauseTiming();
        scene.RunUpdate();
        scene.RunLateUpdate();
        scene.RunEndOfFrame();
        state.ResumeTiming();
    }
    const double perStep = steps ? 1.0 / double(steps) : 0.0;
    state.counters["allocsPerStep"] = double(allocations) * perStep;
    state.counters["bulletAllocsPerStep"] = double(bullet) * perStep;
    // Frames of one step each: the share of steps that allocated at all.
    state.counters["allocatingSteps"] = double(allocating) * perStep;
    state.counters["objects"] = double(scene.objectCount());
    engine::SceneManager::UnloadActiveScene();
}
BENCHMARK(BM_GameFixedStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
