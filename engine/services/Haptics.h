#pragma once
// The application's haptics: one backend at a time, set at start-up (the gamepad rumble when a
// window is open; headless runs keep none, so nothing plays). Lives across scene reloads.
#include <memory>

#include "engine/services/HapticsBackend.h"

namespace engine {

class Haptics {
public:
    static void Play(HapticKind kind);
    static void Update();

    // Replaces the backend (none: haptics play nowhere). Returns the new one.
    template <class T>
    static T* Install(std::unique_ptr<T> backend) {
        T* raw = backend.get();
        backend_ = std::move(backend);
        return raw;
    }
    static void Reset() { backend_.reset(); }
    static HapticsBackend* backend() { return backend_.get(); }

private:
    // Process-wide: one rumble device (or the recording backend) for the whole run.
    static inline std::unique_ptr<HapticsBackend> backend_;
};

}  // namespace engine
