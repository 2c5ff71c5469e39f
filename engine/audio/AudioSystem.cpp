#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
int WatchFocus(void* self, SDL_Event* event) {
    auto* audio = static_cast<AudioSystem*>(self);
    if (event->type == SDL_WINDOWEVENT) {
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) audio->SetFocused(false);
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) audio->SetFocused(true);
        if (event->window.event == SDL_WINDOWEVENT_HIDDEN) audio->SetShown(false);
        if (event->window.event == SDL_WINDOWEVENT_SHOWN) audio->SetShown(true);
#ifdef __EMSCRIPTEN__
        // A hidden page runs no frames until it shows again, so the sound is held right here, as
        // the page hides (the browser calls this from its event, on the game's one thread).
        audio->ApplyPause();
#endif
    }
    return 1;
}
}  // namespace

AudioSystem::AudioSystem(bool watchWindowFocus) : watching_(watchWindowFocus) {
    if (watching_) SDL_AddEventWatch(WatchFocus, this);
}

AudioSystem::~AudioSystem() {
    if (watching_) SDL_DelEventWatch(WatchFocus, this);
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
    if (Camera* camera = Camera::main())
        Audio::SetListener(camera->transform().position(), camera->transform().rotation());
    AudioSource::RefreshAll();
}

}  // namespace engine
