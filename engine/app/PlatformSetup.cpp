/*
 * Opens the game window and hands the application the two systems that run it. The GL backend is
 * built only after the window has opened, as it needs the context. Both systems are added at the
 * very end, so a failure leaves the application as it was.
 */
#include "engine/app/PlatformSetup.h"

#include <memory>

#include "engine/log/Debug.h"
#include "engine/app/WindowSystem.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool AttachWindowPlatform(Application& app) {
    const LaunchOptions& options = app.options();
    auto window = std::make_shared<Window>();
    if (!window->Open("carchase", options.width, options.height, false, Application::vSyncCount() > 0)) {
        Debug::LogError("carchase : no window: " + window->error());
        return false;
    }
    auto backend = std::make_unique<GlRenderBackend>(window->gles());
    Debug::Log("carchase : " + backend->Describe());
    if (!backend->ok()) {
        Debug::LogError("carchase : the renderer could not build its shaders");
        return false;
    }
    // The lambda holds a share of the window, so the window lasts as long as the renderer can
    // still swap it.
    auto render = std::make_unique<RenderSystem>(std::move(backend), [window] { window->Swap(); });
    if (!options.screenshot.empty()) render->SetScreenshotPath(options.screenshot, true);
    if (options.screenshotEvery) render->SetScreenshotSeries(options.screenshot, *options.screenshotEvery);
    app.AddSystem(std::make_unique<WindowSystem>(window));
    app.AddSystem(std::move(render));
    return true;
}

}  // namespace engine
