#pragma once
// What the player did this frame, as the window backend reports it. Pointer positions are in
// window pixels with the origin at the bottom-left (y up), the same frame as Camera projection;
// touch and mouse both arrive as pointers (the mouse is pointer 0). Every change the writers
// make passes through here, with the frame's length, so a recording taps it in one place and a
// replay feeds it back through the same setters.
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class Key {
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Shift,
    Delete,
    H,
    R,
    P,
    C,
    U,
    M,
    F1,
    F2,
    F3,
    F12,
    F9,  // writes the last minutes of play as a replay (a bug report's reproduction)
    Count
};

enum class GamepadButton { South, East, West, North, Start, Back, LeftShoulder, RightShoulder, Count };

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int id = 0;
    Vector2 position{0.0f};
};

// One change a writer made to the input, as a recording keeps it.
struct InputCall {
    enum class Kind { Key, Pointer, Stick, Button, Text };
    Kind kind = Kind::Key;
    int code = 0;  // the Key or GamepadButton
    bool down = false;
    PointerEvent pointer;
    Vector2 stick{0.0f};
    std::string text;
};

class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);  // went down this frame
    static bool GetKeyUp(Key key);
    static const std::vector<PointerEvent>& pointerEvents();
    static bool anyPointerDown();
    static Vector2 pointerPosition();  // last known position of pointer 0
    static Vector2 gamepadStick();     // left stick, -1..1, y up; zero when none is connected
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static const std::string& textInput();  // characters typed this frame (UTF-8)

    // The frame's length in real seconds. The frame loop measures it, a recording rounds it to
    // what its file keeps and a replay puts the recorded one in its place, before game time
    // takes it.
    static double frameDelta();

    // --- written by the window backend (and by tests and the autopilot) ---
    static void BeginFrame();  // forgets this frame's edges and events
    static void BeginFrame(double frameDelta);
    static void SetFrameDelta(double seconds);
    static void SetKey(Key key, bool down);
    static void PushPointer(const PointerEvent& event);
    static void SetGamepadStick(const Vector2& stick);
    static void SetGamepadButton(GamepadButton button, bool down);
    static void AppendText(const std::string& text);
    static void Apply(const InputCall& call);  // the setter the call names
    static void Reset();

    // While taping, every change above is also kept, in order, until taken.
    static void SetTaping(bool taping);
    static std::vector<InputCall> TakeTape();
    // A replay owns the input: the window's devices stay out of it until it ends.
    static void SetDevicesMuted(bool muted);
    static bool devicesMuted();
};

// The window's drawable size in pixels (headless runs keep the default portrait size).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    // Process-wide: there is one screen (the window's drawable, or the headless size).
    static inline int width_ = 540;
    static inline int height_ = 960;
};

}  // namespace engine
