/*
 * Settles whether a run opens a sound device and then builds the sound system on whatever output
 * came of it. PrepareAudioDriver acts through the process environment, so it must run before the
 * first OpenAL call. Its result is the openDevice that AttachAudio takes.
 */
#include "engine/app/AudioSetup.h"

#include <cstdlib>
#include <memory>

#include "engine/app/WindowSystem.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {
bool IsSet(const char* name) {
    // A variable that is set but empty counts as not set, so the null driver may still replace it.
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

bool PrepareAudioDriver(bool headless) {
    const bool chosenByUser = IsSet("ALSOFT_DRIVERS") || IsSet("ALSOFT_CONF");
    if (!headless || chosenByUser) return true;
    setenv("ALSOFT_DRIVERS", "null", 1);
    return false;
}

void AttachAudio(Application& app, bool openDevice, bool watchWindowFocus) {
    if (openDevice) {
        std::string error;
        if (auto backend = OpenAlAudioBackend::Open(error)) {
            Debug::Log("carchase : sound through " + backend->Describe());
            Audio::SetBackend(std::move(backend));
        } else {
            Debug::LogWarning("carchase : no sound (" + error + "); the game goes on silent");
            Audio::SetBackend(nullptr);
        }
    }
    auto audio = std::make_unique<AudioSystem>();
    // The window stops raising its signals as it closes, before the run frees its systems.
    if (WindowSystem* windowSystem = app.FindSystem<WindowSystem>(); windowSystem && watchWindowFocus) {
        // Taken before the move below: handing over the unique_ptr leaves the object where it is,
        // so the address registered here stays good.
        AudioSystem* listener = audio.get();
        windowSystem->window().OnFocusChanged.Add(listener, &AudioSystem::WindowFocusChanged);
        windowSystem->window().OnShownChanged.Add(listener, &AudioSystem::WindowShownChanged);
    }
    app.AddSystem(std::move(audio));
}

}  // namespace engine
