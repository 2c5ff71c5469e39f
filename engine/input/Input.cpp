/*
 * Holds one shared input state that the backend writes and the game polls. Held keys and buttons,
 * pressed pointers, pointer position and stick last until they change, while edges, events and
 * text last until BeginFrame clears them. BeginFrame must therefore run before the new frame's
 * input is written, or that input's edges are gone before the game reads them.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
struct InputState {
    // Indexed by the enum's value, so Count itself is not a valid key to ask for.
    std::array<bool, size_t(Key::Count)> keys{};
    std::array<bool, size_t(Key::Count)> down{};
    std::array<bool, size_t(Key::Count)> up{};
    std::array<bool, size_t(GamepadButton::Count)> buttons{};
    std::array<bool, size_t(GamepadButton::Count)> buttonsDown{};
    std::vector<PointerEvent> events;
    std::vector<int> pressed;  // pointer ids currently down
    Vector2 pointer{0.0f};
    Vector2 stick{0.0f};
    std::string text;
};
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

bool Input::GetKey(Key k) {
    return S().keys[size_t(k)];
}
bool Input::GetKeyDown(Key k) {
    return S().down[size_t(k)];
}
bool Input::GetKeyUp(Key k) {
    return S().up[size_t(k)];
}
const std::vector<PointerEvent>& Input::pointerEvents() {
    return S().events;
}
bool Input::anyPointerDown() {
    return !S().pressed.empty();
}
Vector2 Input::pointerPosition() {
    return S().pointer;
}
Vector2 Input::gamepadStick() {
    return S().stick;
}
bool Input::GetGamepadButton(GamepadButton b) {
    return S().buttons[size_t(b)];
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
    return S().buttonsDown[size_t(b)];
}
const std::string& Input::textInput() {
    return S().text;
}

void Input::BeginFrame() {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.buttonsDown.fill(false);
    // The references from pointerEvents and textInput point at this same storage, so a caller that
    // needs the data in a later frame must copy it.
    s.events.clear();
    s.text.clear();
}

void Input::SetKey(Key k, bool isDown) {
    auto& s = S();
    size_t i = size_t(k);
    // A repeated report of the same state makes no edge. A press and release within one frame sets
    // both down and up, although GetKey already reads false.
    if (s.keys[i] == isDown) return;
    s.keys[i] = isDown;
    (isDown ? s.down : s.up)[i] = true;
}

void Input::PushPointer(const PointerEvent& e) {
    auto& s = S();
    s.events.push_back(e);
    if (e.id == 0) s.pointer = e.position;
    // Looking the id up first keeps it in the list at most once, so a single Up is enough to
    // release a pointer after repeated Downs, and a stray Up changes nothing.
    auto it = std::find(s.pressed.begin(), s.pressed.end(), e.id);
    if (e.type == PointerEvent::Type::Down && it == s.pressed.end()) s.pressed.push_back(e.id);
    if (e.type == PointerEvent::Type::Up && it != s.pressed.end()) s.pressed.erase(it);
}

void Input::SetGamepadStick(const Vector2& stick) {
    S().stick = stick;
}

void Input::SetGamepadButton(GamepadButton b, bool isDown) {
    auto& s = S();
    size_t i = size_t(b);
    // Compared before the held state is overwritten below; only a press leaves an edge, a release
    // does not.
    if (s.buttons[i] != isDown && isDown) s.buttonsDown[i] = true;
    s.buttons[i] = isDown;
}

void Input::AppendText(const std::string& text) {
    S().text += text;
}

void Input::Reset() {
    S() = InputState{};
}

}  // namespace engine
