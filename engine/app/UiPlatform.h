#pragma once
// Attaches the UI canvas drawing to an application that runs in a window: after the renderer,
// drawing through its backend (nothing is attached without one).
#include "engine/app/Application.h"

namespace engine {

void AttachUiRenderer(Application& app);

}  // namespace engine
