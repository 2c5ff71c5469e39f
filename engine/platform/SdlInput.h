#pragma once
// What the player does, as SDL reports it, turned into engine::Input: keys, text, the mouse as
// a finger, touches and one gamepad (its buttons and left stick). While a replay owns the input
// (Input::devicesMuted) it feeds nothing.
#include "engine/math/Vector.h"

union SDL_Event;

namespace engine {

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Feeds one event to engine::Input. `pixelsPerPoint` scales window points (y down) to the
    // drawable's pixels; `drawable` is the drawable's size in pixels (y up).
    void Handle(const SDL_Event& e, Vector2 pixelsPerPoint, Vector2 drawable);
    // Reads the gamepad's stick, once per frame after the events.
    void PollGamepad();
    void Close();

private:
    void* gamepad_ = nullptr;  // SDL_GameController
    bool mouseDown_ = false;
};

}  // namespace engine
