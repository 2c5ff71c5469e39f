#include "engine/app/UiPlatform.h"

#include <memory>

#include "engine/ui/UiRenderer.h"

namespace engine {

void AttachUiRenderer(Application& app) {
    app.AddSystem(std::make_unique<UiRenderer>());
}

}  // namespace engine
