/*
 * Logs a warning and reports success, so start-up continues without a window.
 */
#include "engine/render/PlatformSetup.h"

#include "engine/log/Debug.h"

namespace engine {

bool AttachWindowPlatform(Application&) {
    Debug::LogWarning("carchase : this build has no window yet; running without one");
    return true;
}

}  // namespace engine
