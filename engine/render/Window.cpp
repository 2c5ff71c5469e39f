/*
 * Owns the SDL window, its OpenGL context and one game controller, and translates SDL's events
 * into the engine's input. Open must succeed before the rest does anything: without a window the
 * other calls do nothing, report zero size, or return false. PollEvents is meant to run regularly;
 * it drains the event queue, converts positions to drawable pixels with y up, and then reads the
 * stick. Close undoes Open and also runs from the destructor.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// Maps by keycode, so letters follow the user's keyboard layout, not the key's place. Returns
// false for keys the engine does not use and leaves `key` unset, so test the result first.
bool MapKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_w:
            key = Key::W;
            return true;
        case SDLK_a:
            key = Key::A;
            return true;
        case SDLK_s:
            key = Key::S;
            return true;
        case SDLK_d:
            key = Key::D;
            return true;
        case SDLK_UP:
            key = Key::Up;
            return true;
        case SDLK_DOWN:
            key = Key::Down;
            return true;
        case SDLK_LEFT:
            key = Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Key::Right;
            return true;
        case SDLK_SPACE:
            key = Key::Space;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Return;
            return true;
        case SDLK_ESCAPE:
            key = Key::Escape;
            return true;
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDLK_TAB:
            key = Key::Tab;
            return true;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            key = Key::Shift;
            return true;
        case SDLK_DELETE:
            key = Key::Delete;
            return true;
        case SDLK_h:
            key = Key::H;
            return true;
        case SDLK_r:
            key = Key::R;
            return true;
        case SDLK_p:
            key = Key::P;
            return true;
        case SDLK_c:
            key = Key::C;
            return true;
        case SDLK_u:
            key = Key::U;
            return true;
        case SDLK_m:
            key = Key::M;
            return true;
        case SDLK_F1:
            key = Key::F1;
            return true;
        case SDLK_F2:
            key = Key::F2;
            return true;
        case SDLK_F3:
            key = Key::F3;
            return true;
        case SDLK_F12:
            key = Key::F12;
            return true;
        default:
            return false;
    }
}

// SDL's face button letters become positions: A is the lower button, B the right, X the left and Y
// the upper. As in MapKey, `out` is unset on false.
bool MapButton(Uint8 b, GamepadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::North;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        default:
            return false;
    }
}

// Scales a raw axis to -1..1. The clamp matters at one end: -32768 / 32767 is just below -1.
// Values under 0.15 count as rest, so 4000 (about 0.12) gives 0; beyond that nothing is rescaled,
// so output starts at about 0.15.
float Axis(Sint16 v) {
    float f = float(v) / 32767.0f;
    return std::fabs(f) < 0.15f ? 0.0f : std::fmax(-1.0f, std::fmin(1.0f, f));
}

}  // namespace

Window::~Window() {
    Close();
}

// On failure returns false and leaves the reason in error_. SDL may be running by then; Close
// still shuts it down.
bool Window::Open(const std::string& title, int width, int height, bool hidden) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    // The reverse as well: a click must not arrive a second time as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL could not start its video: ") + SDL_GetError();
        return false;
    }
    // Set as soon as SDL runs, so that Close ends the subsystems even if no window can be made.
    initialised_ = true;
    // With high DPI allowed, the drawable can have more pixels than the window has points, which
    // is why PollEvents scales mouse positions.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    struct Attempt {
        int profile, major, minor;
        bool gles;
    };
    // Desktop OpenGL 3.3 core comes first, with OpenGL ES 3.0 as the fallback.
    std::vector<Attempt> attempts = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                     {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
    // CARCHASE_GLES=1 tries the phone and browser flavour first, to check it on a desktop.
    if (const char* gles = std::getenv("CARCHASE_GLES"); gles && *gles == '1') std::swap(attempts[0], attempts[1]);
    for (const Attempt& a : attempts) {
        // These attributes take effect when a window is created, so each attempt sets them first
        // and makes a window of its own.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_Window* w =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!w) {
            error_ = std::string("SDL could not open a window: ") + SDL_GetError();
            // The message stays; if both attempts fail, the caller sees the one from the last.
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(w);
        if (!ctx) {
            error_ = std::string("no OpenGL context: ") + SDL_GetError();
            // This window was made for the failed attempt's attributes, so it is not reused.
            SDL_DestroyWindow(w);
            continue;
        }
        window_ = w;
        context_ = ctx;
        gles_ = a.gles;
        // Removes the message an earlier failed attempt may have left.
        error_.clear();
        break;
    }
    if (!window_) return false;
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), context_);
    // The interval applies to the current context, so this follows MakeCurrent. Counts above 1
    // still wait for one refresh only.
    SDL_GL_SetSwapInterval(Application::vSyncCount() > 0 ? 1 : 0);
    // Gives Screen the real drawable size, which may differ from the size asked for.
    UpdateScreenSize();
    return true;
}

// Releases in reverse order of dependence: the context before its window, and the subsystems last.
// Each handle is nulled, so a second call does nothing.
void Window::Close() {
    if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
    gamepad_ = nullptr;
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    window_ = nullptr;
    // SDL counts subsystem starts, so the flags must match those given to SDL_Init in Open.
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
    // An empty drawable leaves the last usable size in place, so Screen gets no zero from here.
    if (w > 0 && h > 0) Screen::SetSize(w, h);
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

// Returns false once the user asks to quit, or when there is no window.
bool Window::PollEvents() {
    if (!window_) return false;
    SDL_Window* w = static_cast<SDL_Window*>(window_);
    int winW = 1, winH = 1;
    SDL_GetWindowSize(w, &winW, &winH);
    // Pixels per window point; the max avoids dividing by zero. For a 1280 x 720 window with a
    // 2560 x 1440 drawable both are 2, and a click at (100, 50) becomes (200, 1340).
    float sx = float(drawableWidth()) / float(std::max(winW, 1)),
          sy = float(drawableHeight()) / float(std::max(winH, 1));
    // Window points (y down) to drawable pixels (y up).
    auto toPixels = [&](float x, float y) { return Vector2(x * sx, float(drawableHeight()) - y * sy); };
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The loop goes on, so events queued behind the quit are still handled.
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateScreenSize();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                Key k;
                // Auto-repeat is dropped: holding a key down reports one press.
                if (!e.key.repeat && MapKey(e.key.keysym.sym, k)) Input::SetKey(k, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_TEXTINPUT:
                // Typed text comes separately from key presses, since layout, shift and input
                // methods decide the characters.
                Input::AppendText(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // Remembered so that motion counts only during a drag. The mouse is pointer 0.
                    mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                    Input::PushPointer({mouseDown_ ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0,
                                        toPixels(float(e.button.x), float(e.button.y))});
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion with the button up is ignored, so the mouse behaves like a finger, which
                // has no hover.
                if (mouseDown_)
                    Input::PushPointer({PointerEvent::Type::Move, 0, toPixels(float(e.motion.x), float(e.motion.y))});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                PointerEvent::Type t = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                       : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                                : PointerEvent::Type::Move;
                // Finger positions are fractions of the window with y down, so they scale by the
                // drawable directly: (0.25, 0.25) on 2000 x 1000 gives (500, 750).
                Vector2 p(e.tfinger.x * float(drawableWidth()), (1.0f - e.tfinger.y) * float(drawableHeight()));
                // The added 1 keeps finger ids from 0 upwards apart from the mouse's 0: id 2005
                // becomes 6.
                Input::PushPointer({t, int(e.tfinger.fingerId % 1000) + 1, p});
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // One pad at a time; others are ignored while it is open. Here `which` is a device
                // index, but in the removal event it is an instance id.
                if (!gamepad_) gamepad_ = SDL_GameControllerOpen(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // Compares instance ids, so unplugging some other pad does not close this one.
                if (gamepad_ && SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(gamepad_)) &&
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(gamepad_))) ==
                        e.cdevice.which) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
                    gamepad_ = nullptr;
                    // With the pad gone the read after the loop is skipped, and the last tilt
                    // would otherwise stay in force.
                    Input::SetGamepadStick(Vector2(0.0f));
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                GamepadButton b;
                if (MapButton(e.cbutton.button, b)) Input::SetGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            default:
                break;
        }
    }
    // Read once per call, after the loop, because pumping events is what refreshes the pad's
    // state. SDL's y axis grows downwards, so it is negated to make up positive.
    if (gamepad_) {
        auto* pad = static_cast<SDL_GameController*>(gamepad_);
        Input::SetGamepadStick(Vector2(Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
                                       -Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY))));
    }
    return open;
}

}  // namespace engine
