#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void AudioSystem::WindowFocusChanged(bool focused) {
    SetFocused(focused);
#ifdef __EMSCRIPTEN__
    // A hidden page runs no frames until it shows again, so the sound is held right here, as
    // the page hides (the browser raises this from its event, on the game's one thread).
    ApplyPause();
#endif
}

void AudioSystem::WindowShownChanged(bool shown) {
    SetShown(shown);
#ifdef __EMSCRIPTEN__
    ApplyPause();
#endif
}

AudioSystem::~AudioSystem() {
    Audio::SetPaused(false);
    Audio::SetBackend(nullptr);
}

void AudioSystem::BeginFrame() {
    ApplyPause();
    if (Time::frameCount() > 0) Audio::backend().StartHeld();  // the first frame has been shown
}

void AudioSystem::ApplyPause() {
    const bool pause = !focused_.load() || !shown_.load();
    if (pause != Audio::paused()) Audio::SetPaused(pause);
}

void AudioSystem::Render(Scene&) {
    // Without a main camera the listener stays where it was last put.
    if (Camera* camera = Camera::main())
        Audio::SetListener(camera->transform().position(), camera->transform().rotation());
    AudioSource::RefreshAll();
}

}  // namespace engine
