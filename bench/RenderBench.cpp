// The CPU cost of submitting one frame of the whole city with 30 cars: visibility tests, batching
// into instanced draws and sorting the blended ones, through the null backend (no GPU time); and
// what drawing that frame through OpenGL costs the main thread (with software GL, most of a
// frame: vertex work and triangle set-up run on the calling thread, only the pixels elsewhere).
#include <benchmark/benchmark.h>

#include "bench/BenchSetup.h"
#include "engine/app/Application.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/art/CarArt.h"
#include "game/art/RoadArt.h"
#include "game/art/SceneryArt.h"

namespace {

using namespace engine;
using game::AreaType;

// Three districts of 12 x 12 pieces side by side (432 pieces), a road every third row and
// column, lots dressed with buildings and plants between them; 30 cars on the roads.
void BuildCity(Scene& scene) {
    const float P = game::RoadArt::kPieceSize;
    const AreaType areas[3] = {AreaType::Town, AreaType::Suburbs, AreaType::Desert};
    int seed = 0;
    for (int d = 0; d < 3; ++d)
        for (int gx = 0; gx < 12; ++gx)
            for (int gz = 0; gz < 12; ++gz) {
                GameObject* piece = scene.Create("Piece");
                piece->transform().SetPosition({float(gx) * P - 96.0f, 0, float(d * 12 + gz) * P});
                bool roadX = gz % 3 == 0, roadZ = gx % 3 == 0;
                if (roadX && roadZ)
                    game::RoadArt::AttachRoadPiece(scene, &piece->transform(), 2, areas[d]);
                else if (roadX || roadZ) {
                    piece->transform().SetRotation(Quat::Euler(0, roadX ? 90.0f : 0.0f, 0));
                    game::RoadArt::AttachRoadPiece(scene, &piece->transform(), 0, areas[d]);
                } else {
                    game::RoadArt::AttachGround(scene, &piece->transform(), areas[d]);
                    game::SceneryArt::DressLot(scene, &piece->transform(), areas[d], seed++);
                }
            }
    for (int i = 0; i < 30; ++i) {
        GameObject* car = scene.Create(i == 0 ? "Player Car" : "Car");
        car->transform().SetPosition({float(i % 4) * 48.0f - 96.0f + 2.0f, 0, float(i) * 12.0f});
        game::CarArt::Kind kind = i == 0  ? game::CarArt::Kind::Player
                                  : i < 8 ? game::CarArt::Kind::Racer
                                          : game::CarArt::Kind::Civil;
        game::CarArt::AttachModel(scene, &car->transform(), kind, i);
    }
}

// The chase camera's pose behind the player, or a high one that sees most of the city.
Camera* PlaceCamera(Scene& scene, bool overview) {
    GameObject* camObject = scene.Create("Main Camera");
    camObject->SetTag("MainCamera");
    Camera* camera = camObject->AddComponent<Camera>();
    camera->farClipPlane = 400.0f;
    camObject->transform().SetPositionAndRotation(overview ? Vector3(0, 160, -60) : Vector3(-94, 13.5f, -19),
                                                  Quat::Euler(overview ? 60.0f : 35.0f, 0, 0));
    return camera;
}

void BM_SubmitCityFrameWith30Cars(benchmark::State& state) {
    Application app(bench::BenchSetup::Headless());
    Scene& scene = SceneManager::CreateEmptyScene("Render Bench");
    BuildCity(scene);
    PlaceCamera(scene, state.range(0) == 1);
    app.RunFrame(Application::kHeadlessFrame);
    RenderSystem renderer(std::make_unique<NullRenderBackend>());
    for (auto _ : state) {
        renderer.Render(scene);
        benchmark::DoNotOptimize(renderer.lastFrame().opaque.data());
    }
    state.counters["batches"] = double(renderer.lastFrame().opaque.size() + renderer.lastFrame().transparent.size());
    state.counters["instances"] = double(renderer.lastFrame().instanceCount());
    state.counters["objects"] = double(scene.objectCount());
    SceneManager::UnloadActiveScene();
}
BENCHMARK(BM_SubmitCityFrameWith30Cars)->Arg(0)->Arg(1)->ArgName("overview")->Unit(benchmark::kMicrosecond);

// The same frame behind the chase camera drawn into a hidden 540 x 960 window and presented; the
// CPU column is this thread's alone (software GL's rasteriser threads are not in it).
void BM_GlDrawCityFrameWith30Cars(benchmark::State& state) {
    Application app(bench::BenchSetup::Headless());
    Scene& scene = SceneManager::CreateEmptyScene("Render Bench");
    BuildCity(scene);
    Camera* camera = PlaceCamera(scene, false);
    app.RunFrame(Application::kHeadlessFrame);
    const int screenW = Screen::width(), screenH = Screen::height();
    Window window;
    if (!window.Open("carchase bench", 540, 960, true)) {
        state.SkipWithError(("no OpenGL context here: " + window.error()).c_str());
        SceneManager::UnloadActiveScene();
        return;
    }
    {
        GlRenderBackend backend(window.gles());
        FrameData frame;
        RenderSystem::CollectFrame(scene, camera, frame);
        const int w = window.drawableWidth(), h = window.drawableHeight();
        for (int i = 0; i < 3; ++i) {  // the driver builds its shader variants on the first draws
            backend.Draw(frame, w, h);
            window.Swap();
        }
        for (auto _ : state) {
            backend.Draw(frame, w, h);
            window.Swap();
        }
        state.counters["draws"] = double(backend.lastDrawCalls());
        state.counters["instances"] = double(frame.instanceCount());
    }
    window.Close();
    Screen::SetSize(screenW, screenH);
    SceneManager::UnloadActiveScene();
}
BENCHMARK(BM_GlDrawCityFrameWith30Cars)->Unit(benchmark::kMicrosecond);

}  // namespace
