#pragma once
// Attaches the UI canvas drawing to an application that runs in a window (after the renderer).
#include "engine/app/Application.h"

namespace engine {

void AttachUiRenderer(Application& app);

}  // namespace engine
