#pragma once
// A browser may take the page's WebGL context away (a GPU reset, too many pages drawing, a phone
// short of memory) and give a fresh one back later: every buffer, texture and shader made on the
// old one is gone. This watches the canvas for both events: while the context is lost nothing is
// drawn; once it is back, `generation` has moved on and each owner of GL objects (the renderer,
// the interface) makes its own again before it next draws. On the desktop the context is never
// lost and the generation stays 0.
#include <string>

namespace engine {

class BrowserGraphics {
public:
    // Starts watching the page's canvas (once; later calls do nothing).
    static void Watch();
    static bool contextLost() { return lost_; }
    // Bumped each time a lost context comes back.
    static unsigned generation() { return generation_; }
    // The graphics could not be made again: the page says so, with a way to reload.
    static void ReportRestoreFailed(const std::string& what);

    // What the watch does on the page's events (tests call them too).
    static void NoteLost();
    static void NoteRestored();

private:
    // Process-wide: the page has one WebGL context.
    static inline bool watching_ = false;
    static inline bool lost_ = false;
    static inline unsigned generation_ = 0;
};

}  // namespace engine
