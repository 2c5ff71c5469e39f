/*
 * Calls the page's carchaseStorageChanged hook if one is set; outside Emscripten it does nothing.
 */
#include "engine/platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void BrowserStorage::FileChanged() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.carchaseStorageChanged) Module.carchaseStorageChanged();
    });
#endif
}

}  // namespace engine
