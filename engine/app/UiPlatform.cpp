#include "engine/app/UiPlatform.h"

#include <memory>

#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

void AttachUiRenderer(Application& app) {
    // Without a renderer there is nothing to draw into.
    if (RenderSystem* render = app.FindSystem<RenderSystem>())
        app.AddSystem(std::make_unique<UiRenderer>(render->backend()));
}

}  // namespace engine
