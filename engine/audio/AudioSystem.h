#pragma once
// Keeps the audio output in step with the game once a frame (after LateUpdate, when the camera
// has moved): the listener takes the main camera's placement, every source pushes its volume,
// pitch and position, and all sound holds while the window is out of focus or hidden (a browser
// page in the background). The window reports both through an SDL event watch, so the window
// code needs no change for it; tests and other platforms call SetFocused and SetShown themselves.
// Removing the system puts the null backend back.
#include <atomic>

#include "engine/app/AppSystem.h"

namespace engine {

class AudioSystem : public AppSystem {
public:
    // `watchWindowFocus`: listen for the SDL window's focus and visibility events.
    explicit AudioSystem(bool watchWindowFocus = false);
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

private:
    std::atomic<bool> focused_{true};
    std::atomic<bool> shown_{true};
    bool watching_ = false;
};

}  // namespace engine
