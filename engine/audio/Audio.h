#pragma once
// The audio output of the process: the backend every source plays through (the null backend
// until the application installs OpenAL), the listener's placement (the main camera's, kept up
// to date by the AudioSystem) and the focus pause. Class-wide, so it outlives scene reloads.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/math/Vector.h"

namespace engine {

class Audio {
public:
    static AudioBackend& backend();
    // Replaces the backend (none: back to the null one). Voices made on the old one are dropped;
    // sources notice through `generation` and make new voices on the new one.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static unsigned generation() { return generation_; }

    static Vector3 listenerPosition() { return listenerPosition_; }
    static Quaternion listenerRotation() { return listenerRotation_; }
    static void SetListener(const Vector3& position, const Quaternion& rotation);

    // Holds all sound while the game is not in front (focus lost), and lets it go on.
    static void SetPaused(bool paused);
    static bool paused() { return paused_; }

private:
    // Process-wide: one sound device (OpenAL opens it once a process) and one listener.
    static inline std::unique_ptr<AudioBackend> backend_;
    static inline unsigned generation_ = 1;
    static inline Vector3 listenerPosition_{0.0f};
    static inline Quaternion listenerRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    static inline bool paused_ = false;
};

}  // namespace engine
