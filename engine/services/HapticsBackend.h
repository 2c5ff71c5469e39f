#pragma once
// Where a haptic goes: the gamepad's rumble in a window, a recording in tests, nowhere headless.
#include "engine/services/HapticKind.h"

namespace engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // Plays one haptic of the kind, once. There is no fallback to a plain long vibration.
    virtual void Play(HapticKind kind) = 0;
    // Called once a frame, for backends that play a pattern over several frames.
    virtual void Update() {}
};

}  // namespace engine
