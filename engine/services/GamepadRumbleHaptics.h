#pragma once
// Haptics on a connected gamepad's rumble motors (SDL's game controller rumble). Each kind is a
// short pattern of one to three pulses; a new haptic replaces what is left of the last one.
// With no gamepad connected nothing plays. The pattern's later pulses go out from Update, which
// the HapticsSystem calls at the start of every frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/services/HapticsBackend.h"

namespace engine {

class Application;

class GamepadRumbleHaptics : public HapticsBackend {
public:
    struct Pulse {
        uint32_t atMs;      // after the start of the pattern
        uint16_t low;       // strength of the low-frequency (heavy) motor, 0..65535
        uint16_t high;      // strength of the high-frequency (light) motor
        uint32_t lengthMs;  // how long the motors run
    };
    static const std::vector<Pulse>& Pattern(HapticKind kind);

    // Makes this the application's haptics and pumps it every frame.
    static void Attach(Application& app);

    void Play(HapticKind kind) override;
    void Update() override;

protected:
    // The device side, replaceable so the timing can be checked without a gamepad.
    virtual uint64_t NowMs() const;
    // False when no gamepad is connected (or it has no rumble).
    virtual bool SendRumble(uint16_t low, uint16_t high, uint32_t lengthMs);

private:
    const std::vector<Pulse>* pattern_ = nullptr;
    size_t next_ = 0;
    uint64_t startMs_ = 0;
};

}  // namespace engine
