#include "engine/services/GamepadRumbleHaptics.h"

#include <SDL.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/services/Haptics.h"
#include "engine/services/HapticsSystem.h"

namespace engine {

namespace {

// The first gamepad the window has opened; none when SDL's controllers are not running.
SDL_GameController* ConnectedPad() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) return pad;
    }
    return nullptr;
}

}  // namespace

const std::vector<GamepadRumbleHaptics::Pulse>& GamepadRumbleHaptics::Pattern(HapticKind kind) {
    // A tick, three growing knocks, a rising double tap for a win and a long sagging rumble for
    // a loss: each short enough to be over before the next hit can land.
    static const std::vector<Pulse> selection = {{0, 0, 0x4000, 25}};
    static const std::vector<Pulse> light = {{0, 0x2800, 0x5000, 40}};
    static const std::vector<Pulse> medium = {{0, 0x7000, 0x7000, 70}};
    static const std::vector<Pulse> heavy = {{0, 0xFFFF, 0xA000, 130}};
    static const std::vector<Pulse> success = {{0, 0x4000, 0x9000, 60}, {120, 0x8000, 0xC000, 90}};
    static const std::vector<Pulse> failure = {{0, 0xC000, 0x2000, 220}, {300, 0x8000, 0, 120}, {480, 0x4000, 0, 120}};
    switch (kind) {
        case HapticKind::Selection:
            return selection;
        case HapticKind::Success:
            return success;
        case HapticKind::Failure:
            return failure;
        case HapticKind::LightImpact:
            return light;
        case HapticKind::MediumImpact:
            return medium;
        case HapticKind::HeavyImpact:
            break;
    }
    return heavy;
}

void GamepadRumbleHaptics::Attach(Application& app) {
    Haptics::Install(std::make_unique<GamepadRumbleHaptics>());
    app.AddSystem(std::make_unique<HapticsSystem>());
}

void GamepadRumbleHaptics::Play(HapticKind kind) {
    pattern_ = &Pattern(kind);
    next_ = 0;
    startMs_ = NowMs();
    Update();  // the first pulse goes out at once
}

void GamepadRumbleHaptics::Update() {
    if (!pattern_) return;
    const uint64_t elapsed = NowMs() - startMs_;
    while (next_ < pattern_->size() && (*pattern_)[next_].atMs <= elapsed) {
        const Pulse& pulse = (*pattern_)[next_++];
        if (!SendRumble(pulse.low, pulse.high, pulse.lengthMs)) {
            pattern_ = nullptr;  // no gamepad (any more): drop the rest
            return;
        }
    }
    if (next_ >= pattern_->size()) pattern_ = nullptr;
}

uint64_t GamepadRumbleHaptics::NowMs() const {
    return SDL_GetTicks64();
}

bool GamepadRumbleHaptics::SendRumble(uint16_t low, uint16_t high, uint32_t lengthMs) {
    SDL_GameController* pad = ConnectedPad();
    return pad && SDL_GameControllerRumble(pad, low, high, lengthMs) == 0;
}

}  // namespace engine
