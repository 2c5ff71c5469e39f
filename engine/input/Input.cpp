/*
 * Holds the current input state and the per-frame edges, and can record the changes made to them.
 * Writers call the setters, which drop calls that change nothing, put the rest on the tape while
 * taping, and then update the state that the getters read. BeginFrame must run before a frame's
 * writes, since it wipes the edges, pointer events and text. Held keys, buttons, pointers and the
 * stick carry over.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
struct InputState {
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
    double frameDelta = 0.0;
};
// Process-wide: one keyboard, pointer and gamepad, read the same by every scene.
InputState& S() {
    static InputState s;
    return s;
}
// Kept apart from the state: a reset (a new application) does not stop a recording's tap.
struct Tape {
    bool taping = false;
    bool muted = false;
    std::vector<InputCall> calls;
};
Tape& T() {
    static Tape t;
    return t;
}
void Keep(InputCall call) {
    if (T().taping) T().calls.push_back(std::move(call));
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
// The reference is to the live list, which the next BeginFrame empties; copy it to keep events
// longer.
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

double Input::frameDelta() {
    return S().frameDelta;
}

void Input::BeginFrame(double frameDelta) {
    BeginFrame();
    S().frameDelta = frameDelta;
}

void Input::SetFrameDelta(double seconds) {
    S().frameDelta = seconds;
}

void Input::BeginFrame() {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.buttonsDown.fill(false);
    s.events.clear();
    s.text.clear();
}

void Input::SetKey(Key k, bool isDown) {
    auto& s = S();
    size_t i = size_t(k);
    // A repeated down for a held key ends here, so it raises no second edge and leaves nothing on
    // the tape. A press and release within one frame sets both edges, though the key then reads as
    // up.
    if (s.keys[i] == isDown) return;
    Keep({InputCall::Kind::Key, int(k), isDown, {}, {}, {}});
    s.keys[i] = isDown;
    (isDown ? s.down : s.up)[i] = true;
}

void Input::PushPointer(const PointerEvent& e) {
    auto& s = S();
    Keep({InputCall::Kind::Pointer, 0, false, e, {}, {}});
    s.events.push_back(e);
    // Other pointers still reach the event list and the pressed ids, but do not move this
    // position.
    if (e.id == 0) s.pointer = e.position;
    auto it = std::find(s.pressed.begin(), s.pressed.end(), e.id);
    // Each id is listed at most once, so a single Up clears it even after two Downs.
    if (e.type == PointerEvent::Type::Down && it == s.pressed.end()) s.pressed.push_back(e.id);
    if (e.type == PointerEvent::Type::Up && it != s.pressed.end()) s.pressed.erase(it);
}

void Input::SetGamepadStick(const Vector2& stick) {
    if (S().stick == stick) return;
    Keep({InputCall::Kind::Stick, 0, false, {}, stick, {}});
    S().stick = stick;
}

void Input::SetGamepadButton(GamepadButton b, bool isDown) {
    auto& s = S();
    size_t i = size_t(b);
    if (s.buttons[i] == isDown) return;
    Keep({InputCall::Kind::Button, int(b), isDown, {}, {}, {}});
    if (isDown) s.buttonsDown[i] = true;
    s.buttons[i] = isDown;
}

void Input::AppendText(const std::string& text) {
    if (text.empty()) return;
    Keep({InputCall::Kind::Text, 0, false, {}, {}, text});
    S().text += text;
}

// Goes through the ordinary setters, so a replayed call makes the same edges as a live one, and is
// itself taped if taping is on.
void Input::Apply(const InputCall& call) {
    switch (call.kind) {
        case InputCall::Kind::Key:
            SetKey(Key(call.code), call.down);
            break;
        case InputCall::Kind::Pointer:
            PushPointer(call.pointer);
            break;
        case InputCall::Kind::Stick:
            SetGamepadStick(call.stick);
            break;
        case InputCall::Kind::Button:
            SetGamepadButton(GamepadButton(call.code), call.down);
            break;
        case InputCall::Kind::Text:
            AppendText(call.text);
            break;
    }
}

void Input::Reset() {
    // Held keys vanish without an up edge, and nothing is written to the tape.
    S() = InputState{};
}

void Input::SetTaping(bool taping) {
    T().taping = taping;
    // Runs on stopping as well as starting, so take the tape before turning taping off.
    T().calls.clear();
}

std::vector<InputCall> Input::TakeTape() {
    std::vector<InputCall> calls;
    // Leaves the tape empty with taping still on. Frame starts are not on it, so calls from
    // several frames taken together cannot be told apart.
    calls.swap(T().calls);
    return calls;
}

void Input::SetDevicesMuted(bool muted) {
    // Only stores the flag; the setters do not consult it, so a replay can still write through
    // them.
    T().muted = muted;
}

bool Input::devicesMuted() {
    return T().muted;
}

}  // namespace engine
