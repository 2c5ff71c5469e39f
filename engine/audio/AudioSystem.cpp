/*
 * Carries focus changes and the camera's placement to the audio output. The event watch only sets
 * an atomic flag; BeginFrame turns it into a pause, and Render places the listener before
 * refreshing the sources, whose parameters depend on it.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
int WatchFocus(void* self, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) {
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) static_cast<AudioSystem*>(self)->SetFocused(false);
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) static_cast<AudioSystem*>(self)->SetFocused(true);
    }
    // SDL ignores what an event watch returns.
    return 1;
}
}  // namespace

AudioSystem::AudioSystem(bool watchWindowFocus) : watching_(watchWindowFocus) {
    if (watching_) SDL_AddEventWatch(WatchFocus, this);
}

AudioSystem::~AudioSystem() {
    // SDL holds a raw pointer to this object, so the watch must go before the object does.
    if (watching_) SDL_DelEventWatch(WatchFocus, this);
    // Cleared first, or the null backend made later would start out paused.
    Audio::SetPaused(false);
    Audio::SetBackend(nullptr);
}

void AudioSystem::BeginFrame() {
    const bool pause = !focused_.load();
    if (pause != Audio::paused()) Audio::SetPaused(pause);
}

void AudioSystem::Render(Scene&) {
    // Without a main camera the listener stays where it was last put.
    if (Camera* camera = Camera::main())
        Audio::SetListener(camera->transform().position(), camera->transform().rotation());
    AudioSource::RefreshAll();
}

}  // namespace engine
