/*
 * Opens an SDL window with an OpenGL context, pumps its events and takes everything down again.
 * PollEvents deals with quitting, resizing, focus, visibility and F11 itself and hands the
 * remaining events to SdlInput, then has it poll the gamepad. Focus and visibility changes travel
 * two ways: WatchEvent raises them for listeners as soon as SDL has them, and PollEvents later
 * turns them into the game's pause. Before a successful Open the drawing calls do nothing and the
 * drawable size is 0.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace engine {

Window::~Window() {
    Close();
}

// Tries each context flavour in turn and keeps the first that gives both a window and a context.
// If all fail, `error` describes the last failure and SDL stays initialised until Close or the
// destructor.
bool Window::Open(const std::string& title, int width, int height, bool hidden, bool vsync) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    // Likewise a mouse click must not come back as a touch, or Handle would push it as two
    // pointers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL could not start its video: ") + SDL_GetError();
        return false;
    }
    initialised_ = true;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    struct Attempt {
        int profile, major, minor;
        bool gles;
    };
    std::vector<Attempt> attempts = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                     {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
#ifdef __EMSCRIPTEN__
    attempts.erase(attempts.begin());  // the browser speaks WebGL 2, which is OpenGL ES 3.0
#else
    // CARCHASE_GLES=1 tries the phone and browser flavour first, to check it on a desktop.
    if (const char* gles = std::getenv("CARCHASE_GLES"); gles && *gles == '1') std::swap(attempts[0], attempts[1]);
#endif
    for (const Attempt& a : attempts) {
        // SDL uses these attributes when it creates the window, so they are set first and each
        // attempt makes a window of its own.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_Window* w =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!w) {
            error_ = std::string("SDL could not open a window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(w);
        if (!ctx) {
            error_ = std::string("no OpenGL context: ") + SDL_GetError();
            SDL_DestroyWindow(w);
            continue;
        }
        window_ = w;
        context_ = ctx;
        gles_ = a.gles;
        // An earlier attempt may have left its message although this one succeeded.
        error_.clear();
        break;
    }
    if (!window_) return false;
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), context_);
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    UpdateScreenSize();
    // Registered last, so the failure returns above have no watch to remove. SDL keeps `this`
    // until Close takes the watch away.
    SDL_AddEventWatch(WatchEvent, this);
    watching_ = true;
    return true;
}

// SDL calls this while the event is being added, before PollEvents sees it, and possibly on
// another thread. The return value has no effect for a watch.
int Window::WatchEvent(void* self, SDL_Event* event) {
    auto* window = static_cast<Window*>(self);
    if (event->type == SDL_WINDOWEVENT) {
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) window->OnFocusChanged.Raise(false);
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) window->OnFocusChanged.Raise(true);
        if (event->window.event == SDL_WINDOWEVENT_HIDDEN) window->OnShownChanged.Raise(false);
        if (event->window.event == SDL_WINDOWEVENT_SHOWN) window->OnShownChanged.Raise(true);
    }
    return 1;
}

// The order matters: the watch goes first because it points at this object, the gamepad and the
// context go before the window, and SDL itself goes last. Each handle or flag is cleared, so a
// second call does nothing.
void Window::Close() {
    if (watching_) SDL_DelEventWatch(WatchEvent, this);
    watching_ = false;
    input_.Close();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    window_ = nullptr;
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    initialised_ = false;
}

void Window::MakeCurrent() {
    if (window_) SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), context_);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}
int Window::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

void Window::UpdateScreenSize() {
    int w = drawableWidth(), h = drawableHeight();
    // An empty drawable leaves Screen with its last usable size.
    if (w > 0 && h > 0) Screen::SetSize(w, h);
}

void Window::ToggleFullscreen() {
    auto* window = static_cast<SDL_Window*>(window_);
    if (!window) return;
    // The desktop fullscreen flag includes the bit of plain fullscreen, so this test is true for
    // both kinds.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateScreenSize();
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

bool Window::PollEvents() {
    if (!window_) return false;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &winW, &winH);
    const Vector2 drawable{float(drawableWidth()), float(drawableHeight())};
    // A window 400 points wide with an 800-pixel drawable gives 2. The lower bound of 1 avoids
    // dividing by zero.
    const Vector2 pixelsPerPoint(drawable.x / float(std::max(winW, 1)), drawable.y / float(std::max(winH, 1)));
    bool open = true;
    SDL_Event e;
    // The queue is emptied even after a quit request; only the return value tells the caller.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            open = false;
        else if (e.type == SDL_WINDOWEVENT &&
                 (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            UpdateScreenSize();
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            SetAway(focusLost_, true);  // the game waits while the player is elsewhere
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            SetAway(focusLost_, false);
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_HIDDEN)
            SetAway(hidden_, true);  // a browser page in the background waits too
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SHOWN)
            SetAway(hidden_, false);
        else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
            ToggleFullscreen();
        else
            input_.Handle(e, pixelsPerPoint, drawable);
    }
    input_.PollGamepad();
    return open;
}

// `reason` refers to focusLost_ or hidden_, so it must be written before the two are combined.
// Keeping them apart means a window that regains the focus while still hidden stays paused.
void Window::SetAway(bool& reason, bool away) {
    reason = away;
    Time::SetPaused(focusLost_ || hidden_);
}

bool Window::HasCurrentContext() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

}  // namespace engine
