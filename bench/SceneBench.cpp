// Loading the game: the whole scene 1 reloaded (as the next level does) up to the end of its
// first frame, and the restore at scene start alone (game data and the save record).
#include <benchmark/benchmark.h>

#include "bench/BenchSetup.h"
#include "engine/app/Application.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/scene/GameScene.h"

namespace {

void BM_SceneReload(benchmark::State& state) {
    engine::Application app(bench::BenchSetup::Headless());
    engine::Random::InitState(1);
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    app.RunFrame(engine::Application::kHeadlessFrame);
    for (auto _ : state) {
        engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
        app.RunFrame(engine::Application::kHeadlessFrame);
    }
    state.counters["objects"] = double(engine::SceneManager::GetActiveScene()->objectCount());
    engine::SceneManager::UnloadActiveScene();
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RestoreAtSceneStart(benchmark::State& state) {
    engine::Application app(bench::BenchSetup::Headless());
    for (auto _ : state) {
        state.PauseTiming();
        engine::Scene& scene = engine::SceneManager::CreateEmptyScene("Restore Bench");
        state.ResumeTiming();
        engine::Scene::ConstructionScope building(scene);
        game::BuildSpine(scene);
    }
    engine::SceneManager::UnloadActiveScene();
}
BENCHMARK(BM_RestoreAtSceneStart)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
