#pragma once
// Keeps the audio output in step with the game once a frame (after LateUpdate, when the camera
// has moved): the listener takes the main camera's placement, every source pushes its volume,
// pitch and position, and all sound holds while the window is out of focus. The window reports
// focus through an SDL event watch, so the window code needs no change for it; tests and other
// platforms call SetFocused themselves. Removing the system puts the null backend back.
#include <atomic>

#include "engine/app/AppSystem.h"

namespace engine {

class AudioSystem : public AppSystem {
public:
    // `watchWindowFocus`: listen for the SDL window's focus events.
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

private:
    std::atomic<bool> focused_{true};
    bool watching_ = false;
};

}  // namespace engine
