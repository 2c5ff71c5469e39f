#pragma once
// The game's window and its OpenGL context, through SDL2: portrait by default, resizable,
// high-DPI aware. Asks for OpenGL 3.3 core and falls back to OpenGL ES 3.0. PollEvents feeds
// engine::Input and engine::Screen (drawable pixels, y up). CARCHASE_GLES=1 in the environment
// asks for OpenGL ES 3.0 first (the phone and browser renderer, checked on a desktop). The game's
// time stands still while the window has lost the focus or is hidden.
#include <string>

#include "engine/event/Event.h"
#include "engine/platform/SdlInput.h"

namespace engine {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (with `error` set) when no window or no context could be made. `vsync`: swaps wait
    // for the display.
    bool Open(const std::string& title, int width, int height, bool hidden = false, bool vsync = false);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    bool gles() const { return gles_; }
    const std::string& error() const { return error_; }

    // Handles every pending event; returns false once the window was asked to close.
    bool PollEvents();
    void Swap();
    // F11: the whole screen, or back to the window.
    void ToggleFullscreen();
    void MakeCurrent();
    int drawableWidth() const;
    int drawableHeight() const;
    // Whether some window's GL context is current on this thread (there is something to draw into).
    static bool HasCurrentContext();

    // The window gained (true) or lost (false) the focus, or was shown (true) or hidden (false),
    // raised the moment SDL hears of it: in the browser that is inside the page's own event,
    // when a hidden page runs no more frames (the sound listens, to hold at once).
    Event<bool> OnFocusChanged;
    Event<bool> OnShownChanged;

private:
    void UpdateScreenSize();
    // The game's time stands still while any reason to be away holds (engine::Time::SetPaused).
    void SetAway(bool& reason, bool away);
    static int WatchEvent(void* self, SDL_Event* event);
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    SdlInput input_;
    bool gles_ = false;
    bool initialised_ = false;
    bool watching_ = false;  // the SDL event watch that raises OnFocusChanged and OnShownChanged
    bool focusLost_ = false;
    bool hidden_ = false;  // minimised, or a browser page in the background
    std::string error_;
};

}  // namespace engine
