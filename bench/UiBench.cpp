// The interface's per-frame costs without a GPU: building the faces of the UI demo's canvas
// (layout, text and shapes), and advancing 1,000 running tweens.
#include <benchmark/benchmark.h>

#include "bench/BenchSetup.h"
#include "engine/app/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRenderer.h"
#include "game/scene/GameScene.h"

namespace {

// The mesh and canvas outlive the timing loop, so after its first builds the loop can reuse the
// mesh's storage.
void BM_UiDemoCanvasMesh(benchmark::State& state) {
    engine::Application app(bench::BenchSetup::Headless());
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kUiDemoSceneIndex);
    // One untimed frame lets the scene's start and update work run before the canvas is built by
    // hand.
    app.RunFrame(engine::Application::kHeadlessFrame);
    engine::Canvas* canvas = engine::SceneManager::Active().FindFirst<engine::Canvas>();
    engine::UiMesh mesh;
    for (auto _ : state) {
        // Without this, each build would be added to the last one, and the vertices counter below
        // would grow with the iterations.
        mesh.Clear();
        engine::UiRenderer::BuildCanvas(*canvas, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["vertices"] = double(mesh.vertices.size());
    engine::SceneManager::UnloadActiveScene();
}
BENCHMARK(BM_UiDemoCanvasMesh);

void BM_Advance1000Tweens(benchmark::State& state) {
    engine::Application app(bench::BenchSetup::Headless());
    engine::Scene& scene = engine::SceneManager::CreateEmptyScene("Bench");
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = scene.Create("Tweened");
        // A one-second scale would be over after 60 frames of 1/60 s; looping keeps it running for
        // as long as the benchmark measures.
        engine::Tweens::Scale(go->transform(), 2.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    app.RunFrame(engine::Application::kHeadlessFrame);
    // This times the whole frame, not the tweens alone.
    for (auto _ : state) app.RunFrame(engine::Application::kHeadlessFrame);
    engine::SceneManager::UnloadActiveScene();
}
BENCHMARK(BM_Advance1000Tweens);

}  // namespace
