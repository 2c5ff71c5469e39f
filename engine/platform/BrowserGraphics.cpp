/*
 * Turns the canvas's context events into a lost flag and a generation count. An owner of GL
 * objects compares the count with the one it built under and rebuilds when they differ.
 */
#include "engine/platform/BrowserGraphics.h"

#include "engine/log/Debug.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
EM_BOOL OnContextLost(int, const void*, void*) {
    BrowserGraphics::NoteLost();
    return EM_TRUE;  // the page's own handler keeps the default (no restore) from happening
}
EM_BOOL OnContextRestored(int, const void*, void*) {
    BrowserGraphics::NoteRestored();
    return EM_TRUE;
}
}  // namespace
#endif

void BrowserGraphics::Watch() {
    if (watching_) return;
    watching_ = true;
#ifdef __EMSCRIPTEN__
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, OnContextRestored);
#endif
}

void BrowserGraphics::NoteLost() {
    // Repeated losses log one warning until NoteRestored clears the flag.
    if (lost_) return;
    lost_ = true;
    Debug::LogWarning("BrowserGraphics : the browser took the graphics context away; waiting for it to come back");
}

void BrowserGraphics::NoteRestored() {
    lost_ = false;
    // Moves on the return, not on the loss, so owners rebuild when a usable context exists.
    ++generation_;
    Debug::Log("BrowserGraphics : the graphics context is back; making the pictures again");
}

void BrowserGraphics::ReportRestoreFailed(const std::string& what) {
    Debug::LogError("BrowserGraphics : the graphics could not be made again: " + what);
#ifdef __EMSCRIPTEN__
    // The page's function is optional. $0 arrives as an address in the program's memory, hence
    // UTF8ToString.
    EM_ASM(
        {
            if (Module.carchaseTrouble)
                Module.carchaseTrouble('The graphics could not be restored (' + UTF8ToString($0) +
                                       '). Reload to play again.');
        },
        what.c_str());
#endif
}

}  // namespace engine
