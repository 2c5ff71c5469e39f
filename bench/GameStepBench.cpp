// The whole game's fixed step as it plays: the bot drives (as --autopilot does) through a level
// with its racers and their cones, a full team of followers and the traffic raised to 24 civil
// cars, every sensor ray and wheel; each FixedUpdate and the physics world's step with its
// callbacks, in frames of 1/60 s as the headless game runs them. Reports the heap allocations each
// step makes (the goal is none) next to the time a step takes, and what was in play.
// It also counts whole frames between level loads, per fixed step: the steady state of the process.
// CARCHASE_TRACE_ALLOCS=N prints the call stacks of the first N allocations it counts.
#include <LinearMath/btPoolAllocator.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "bench/AllocationCounter.h"
#include "bench/PlayingGame.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace {

constexpr double kWarmUpSeconds = 60.0;  // on the road: the traffic out, the buffers grown
constexpr int kFrames = 60 * 120;        // two minutes of play measured
constexpr int kSettleSteps = 250;        // a freshly loaded level grows its buffers first
constexpr int kCensusEvery = 60;         // frames

void BM_GameFixedStep(benchmark::State& state) {
    bench::PlayingGame game(bench::PlayingGame::Options{});
    game.Play(kWarmUpSeconds);
    const char* trace = std::getenv("CARCHASE_TRACE_ALLOCS");
    const int traceCount = trace ? std::atoi(trace) : 0;
    long steps = 0, allocations = 0, bullet = 0, allocating = 0, skipped = 0;
    double seconds = 0.0;
    int loads = game.loads(), settle = 0;
    bench::PlayingGame::Census sum;
    int samples = 0, chasing = 0, frame = 0;
    // Bullet's own pools of contact manifolds and collision algorithms: when one runs out, Bullet
    // takes the rest from the heap (through our pool now).
    int manifoldPeak = 0, algorithmPeak = 0, manifoldPool = 0, algorithmPool = 0;
    // Whole frames too (the frame loop's updates and end of frame around the steps), each counted
    // once the level has settled and until the next one loads: the steady state of the process.
    long frameAllocations = 0, frameSteps = 0;
    for (auto _ : state) {
        const long frameBefore = bench::AllocationCounter::Total();
        const int loadsBefore = game.loads();
        bool frameMeasured = false;
        int frameStepCount = 0;
        game.Frame([&](const std::function<int()>& run) {
            if (game.loads() != loads) {
                loads = game.loads();
                settle = kSettleSteps;
            }
            const bool measured = settle <= 0;
            if (measured && traceCount > 0) bench::AllocationCounter::Trace(traceCount);
            const long before = bench::AllocationCounter::Total();
            const long bulletBefore = bench::AllocationCounter::Bullet();
            const auto began = std::chrono::steady_clock::now();
            const int n = run();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            const long made = bench::AllocationCounter::Total() - before;
            const long madeByBullet = bench::AllocationCounter::Bullet() - bulletBefore;
            if (measured && traceCount > 0) bench::AllocationCounter::Trace(0);
            frameMeasured = measured;
            frameStepCount = n;
            state.SetIterationTime(took);
            btDefaultCollisionConfiguration& pools = *game.scene().System<engine::PhysicsWorld>().impl().configuration;
            manifoldPeak = std::max(manifoldPeak, pools.getPersistentManifoldPool()->getUsedCount());
            algorithmPeak = std::max(algorithmPeak, pools.getCollisionAlgorithmPool()->getUsedCount());
            manifoldPool = pools.getPersistentManifoldPool()->getMaxCount();
            algorithmPool = pools.getCollisionAlgorithmPool()->getMaxCount();
            if (!measured) {
                settle -= n;
                skipped += n;
                return;
            }
            steps += n;
            seconds += took;
            allocations += made;
            bullet += madeByBullet;
            allocating += made > 0 ? 1 : 0;
        });
        if (frameMeasured && game.loads() == loadsBefore) {
            frameAllocations += bench::AllocationCounter::Total() - frameBefore;
            frameSteps += frameStepCount;
        }
        if (++frame % kCensusEvery == 0) {
            bench::PlayingGame::Census c = game.Count();
            sum.civilCars += c.civilCars;
            sum.racers += c.racers;
            sum.followers += c.followers;
            sum.cones += c.cones;
            sum.bodies += c.bodies;
            sum.wheels += c.wheels;
            chasing += c.chase ? 1 : 0;
            ++samples;
        }
    }
    const double perStep = steps ? 1.0 / double(steps) : 0.0;
    state.counters["allocsPerStep"] = double(allocations) * perStep;
    state.counters["bulletAllocsPerStep"] = double(bullet) * perStep;
    state.counters["frameAllocsPerStep"] = frameSteps ? double(frameAllocations) / double(frameSteps) : 0.0;
    // Frames with steps in them, most of one step: the share of steps that allocated at all.
    state.counters["allocatingSteps"] = double(allocating) * perStep;
    state.counters["usPerStep"] = seconds * 1e6 * perStep;
    state.counters["steps"] = double(steps);
    state.counters["stepsAfterLoads"] = double(skipped);
    state.counters["levelLoads"] = double(game.loads() - 1);
    state.counters["manifoldPoolPeak"] = manifoldPeak;
    state.counters["manifoldPoolSize"] = manifoldPool;
    state.counters["algorithmPoolPeak"] = algorithmPeak;
    state.counters["algorithmPoolSize"] = algorithmPool;
    const double perSample = samples ? 1.0 / double(samples) : 0.0;
    state.counters["civilCars"] = double(sum.civilCars) * perSample;
    state.counters["racers"] = double(sum.racers) * perSample;
    state.counters["followers"] = double(sum.followers) * perSample;
    state.counters["cones"] = double(sum.cones) * perSample;
    state.counters["bodies"] = double(sum.bodies) * perSample;
    state.counters["wheels"] = double(sum.wheels) * perSample;
    state.counters["chaseShare"] = double(chasing) * perSample;
}
BENCHMARK(BM_GameFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
