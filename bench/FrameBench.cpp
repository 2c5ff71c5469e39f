// The cost of one frame of the engine core: 1,000 objects with an empty Update and FixedUpdate.
#include <benchmark/benchmark.h>

#include "bench/BenchSetup.h"
#include "engine/app/Application.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneManager.h"

namespace {

class Empty : public engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
    void FixedUpdate() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameWith1000Objects(benchmark::State& state) {
    engine::Application app(bench::BenchSetup::Headless());
    engine::Scene& scene = engine::SceneManager::CreateEmptyScene("Bench");
    for (int i = 0; i < 1000; ++i) scene.Create("Object " + std::to_string(i))->AddComponent<Empty>();
    app.RunFrame(engine::Application::kHeadlessFrame);
    // 1/50 s frames: exactly one fixed step each, so the figure is one Update and one FixedUpdate pass.
    for (auto _ : state) app.RunFrame(0.02);
    engine::SceneManager::UnloadActiveScene();
}
BENCHMARK(BM_FrameWith1000Objects);

}  // namespace
