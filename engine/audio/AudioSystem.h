#pragma once
// Keeps the audio output in step with the game once a frame (after LateUpdate, when the camera
// has moved): the listener takes the main camera's placement, every source pushes its volume,
// pitch and position, and all sound holds while the window is out of focus or hidden (a browser
// page in the background). The window raises both (engine::Window's OnFocusChanged and
// OnShownChanged, connected by AttachAudio); tests call SetFocused and SetShown themselves.
// Removing the system puts the null backend back.
#include <atomic>

#include "engine/scene/AppSystem.h"

namespace engine {

class AudioSystem : public AppSystem {
public:
    AudioSystem() = default;
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    int Order() const override { return 50; }
    void BeginFrame() override;
    void Render(Scene& scene) override;

    // The game window gained or lost the focus (may be called from any thread).
    void SetFocused(bool focused) { focused_.store(focused); }
    bool focused() const { return focused_.load(); }
    // The window (the browser's page) was hidden or shown again (may be called from any thread).
    void SetShown(bool shown) { shown_.store(shown); }
    bool shown() const { return shown_.load(); }
    // Holds or lets go of the sound as focus and visibility say (the frame's thread only).
    void ApplyPause();
    // The listeners of the window's signals: as SetFocused and SetShown, and in the browser the
    // sound is held at once (a hidden page runs no frame until it shows again).
    void WindowFocusChanged(bool focused);
    void WindowShownChanged(bool shown);

private:
    std::atomic<bool> focused_{true};
    std::atomic<bool> shown_{true};
};

}  // namespace engine
