#pragma once
// Attaches the window, renderer and input backends to an application that runs in a window.
#include "engine/app/Application.h"

namespace engine {

// Returns false (after logging why) when no window could be opened.
bool AttachWindowPlatform(Application& app);

}  // namespace engine
