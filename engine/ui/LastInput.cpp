/*
 * Keeps one flag that the latest input overwrites: Observe updates it from a frame's events, and
 * touch answers from it, settling a starting value if it is still unknown.
 */
#include "engine/ui/LastInput.h"

#include "engine/input/Input.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

bool LastInput::touch() {
    if (touch_ < 0) {
#ifdef __EMSCRIPTEN__
        touch_ = emscripten_run_script_int("(navigator.maxTouchPoints || 0) > 0 ? 1 : 0");
#else
        touch_ = 0;
#endif
    }
    return touch_ == 1;
}

void LastInput::Observe() {
    for (const PointerEvent& e : Input::pointerEvents())
        if (e.type == PointerEvent::Type::Down && e.id != 0) touch_ = 1;  // the mouse is pointer 0
    static constexpr Key kKeys[] = {Key::W,     Key::A,     Key::S,    Key::D,    Key::Up,
                                    Key::Down,  Key::Left,  Key::Right, Key::Space, Key::Return,
                                    Key::Escape};
    // Checked after the pointers, so a frame with both a touch and a key press ends as keys.
    for (Key k : kKeys)
        if (Input::GetKeyDown(k)) touch_ = 0;
    for (int b = 0; b < int(GamepadButton::Count); ++b)
        if (Input::GetGamepadButtonDown(GamepadButton(b))) touch_ = 0;
}

}  // namespace engine
