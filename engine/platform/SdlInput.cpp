/*
 * Translates SDL events into calls on Input. Keys and gamepad buttons go through two lookup
 * functions, while mouse and touches both become pointer events in drawable pixels with y up.
 * Handle takes the events one at a time; the stick is not read from events but polled afterwards
 * by PollGamepad. One gamepad is held at a time, from its arrival until it is unplugged or Close
 * is called.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <cmath>

#include "engine/input/Input.h"

namespace engine {

namespace {

// Returns false and leaves `key` unset for a key the game does not use, so read `key` only after
// true. SDL keycodes follow the keyboard layout, not the position of the key. Both Enter keys give
// Return and both Shift keys give Shift.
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
        case SDLK_F9:
            key = Key::F9;
            return true;
        default:
            return false;
    }
}

// Same contract as MapKey. Buttons without a case, such as the directional pad, are dropped.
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

// Scales a raw stick reading to [-1, 1] with a dead zone: 4000 gives 0.122 and so 0, while 16384
// gives 0.5. The lowest reading, -32768, comes out just below -1 and is clamped. Values past the
// dead zone are not rescaled, so the output starts at about 0.15.
float Axis(Sint16 v) {
    float f = float(v) / 32767.0f;
    return std::fabs(f) < 0.15f ? 0.0f : std::fmax(-1.0f, std::fmin(1.0f, f));
}

}  // namespace

SdlInput::~SdlInput() {
    Close();
}

// Clears what it releases, so the destructor can run it again. The gamepad has to be closed while
// SDL's controller subsystem is still up, which is why Window::Close calls this before it quits
// SDL.
void SdlInput::Close() {
    if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
    gamepad_ = nullptr;
    mouseDown_ = false;
}

// With 2 pixels per point and a drawable of 800 x 1600, a click at point (100, 50) lands on pixel
// (200, 1500).
void SdlInput::Handle(const SDL_Event& e, Vector2 pixelsPerPoint, Vector2 drawable) {
    // Window points (y down) to drawable pixels (y up).
    auto toPixels = [&](float x, float y) { return Vector2(x * pixelsPerPoint.x, drawable.y - y * pixelsPerPoint.y); };
    // A replay plays the recorded hands: the live ones only keep the gamepad list up to date.
    if (Input::devicesMuted() && e.type != SDL_CONTROLLERDEVICEADDED && e.type != SDL_CONTROLLERDEVICEREMOVED) return;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k;
            // Auto-repeat is dropped, so a held key is one press until its release.
            if (!e.key.repeat && MapKey(e.key.keysym.sym, k)) Input::SetKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            // Typed text comes as UTF-8 in its own event, apart from the key presses that made it.
            Input::AppendText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                // Remembered because motion events count only during a drag. The mouse is always
                // pointer 0.
                mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                Input::PushPointer({mouseDown_ ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0,
                                    toPixels(float(e.button.x), float(e.button.y))});
            }
            break;
        case SDL_MOUSEMOTION:
            // A finger cannot hover, so neither does the mouse: moves without the button are left
            // out.
            if (mouseDown_)
                Input::PushPointer({PointerEvent::Type::Move, 0, toPixels(float(e.motion.x), float(e.motion.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            PointerEvent::Type t = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                   : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                            : PointerEvent::Type::Move;
            // SDL gives touches as fractions of the window with y down, so toPixels does not
            // apply. On 800 x 1600, (0.25, 0.25) becomes (200, 1200).
            Vector2 p(e.tfinger.x * drawable.x, (1.0f - e.tfinger.y) * drawable.y);
            // The added 1 keeps fingers apart from the mouse's pointer 0: finger id 0 becomes 1,
            // and 2005 becomes 6.
            Input::PushPointer({t, int(e.tfinger.fingerId % 1000) + 1, p});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, as SDL_GameControllerOpen expects. If opening fails
            // the handle stays null and the next device added gets its turn.
            if (!gamepad_) gamepad_ = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // On removal `which` is an instance id instead, so it is compared with the id of the
            // open gamepad's joystick. Unplugging some other device changes nothing.
            if (gamepad_ && SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(gamepad_)) &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(gamepad_))) ==
                    e.cdevice.which) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
                gamepad_ = nullptr;
                // PollGamepad stops reporting once the handle is null, so the last stick position
                // would otherwise stay in force. During a replay the stick belongs to the
                // recording and is left alone.
                if (!Input::devicesMuted()) Input::SetGamepadStick(Vector2(0.0f));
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

void SdlInput::PollGamepad() {
    if (!gamepad_ || Input::devicesMuted()) return;
    auto* pad = static_cast<SDL_GameController*>(gamepad_);
    // SDL's vertical axis grows downwards; the minus sign makes pushing the stick up positive.
    Input::SetGamepadStick(Vector2(Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
                                   -Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY))));
}

}  // namespace engine
