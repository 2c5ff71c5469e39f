#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)  // the browser's OpenAL has no extensions header
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
ALCdevice* Device(void* d) {
    return static_cast<ALCdevice*>(d);
}

// The clips are made at 22050 Hz and played out at the device's rate. OpenAL Soft's default
// resampler leaves a mirror image of each tone above half the clip's rate (the purchase chime's
// 2093 Hz came out again near 19960 Hz, noise filled 11-22 kHz); its band-limited sinc one does
// not. Which resampler that is, or -1 where the library cannot choose (the browser's OpenAL).
int BandLimitedResampler() {
#ifdef AL_SOFT_source_resampler
    if (!alIsExtensionPresent("AL_SOFT_source_resampler")) return -1;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    if (count <= 0) return -1;
    auto name = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
    int best = -1;
    for (ALint i = 0; name && i < count; ++i) {
        const ALchar* n = name(AL_RESAMPLER_NAME_SOFT, i);
        if (n && std::strstr(n, "Band-limited")) best = int(i);  // listed by quality: the last is the widest
    }
    return best >= 0 ? best : int(count - 1);
#else
    return -1;
#endif
}
}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no sound device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the sound device gave no context";
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend());
    backend->device_ = device;
    backend->context_ = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    backend->deviceName_ = name ? name : "unnamed device";
    alDistanceModel(AL_NONE);  // the engine applies distance itself
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListenerf(AL_GAIN, 1.0f);
    backend->resampler_ = BandLimitedResampler();
    return backend;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. Both need the context, so it goes after them and the device last.
    for (auto& [id, source] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    // A context should not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_) alcCloseDevice(Device(device_));
}

std::string OpenAlAudioBackend::Describe() const {
    return "OpenAL Soft on " + deviceName_;
}

int OpenAlAudioBackend::CreateVoice() {
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of sources: that sound stays silent
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
#ifdef AL_SOFT_source_resampler
    if (resampler_ >= 0) alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, resampler_);
#endif
    const int id = nextId_++;
    sources_[id] = source;
    return id;
}

void OpenAlAudioBackend::DestroyVoice(int voice) {
    held_.erase(voice);
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

// Finds or uploads the clip's samples. Since clip ids are not reused, a cached buffer cannot
// belong to another clip; buffers stay until the backend is destroyed, so memory grows with the
// number of different clips played.
unsigned OpenAlAudioBackend::BufferFor(const AudioClip& clip) {
    auto it = buffers_.find(clip.id());
    if (it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The format must match the interleaving, and the size is in bytes: 44100 stereo frames take
    // 176400.
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples().data(),
                 ALsizei(clip.samples().size() * sizeof(int16_t)), clip.frequency());
    buffers_[clip.id()] = buffer;
    return buffer;
}

// With the distance model off, only the direction of the position matters, not its length. OpenAL
// places mono buffers in space; a stereo clip normally keeps its own two sides whatever the
// direction.
void OpenAlAudioBackend::Apply(unsigned source, const VoiceParams& p) const {
    alSourcef(source, AL_GAIN, std::clamp(p.gain, 0.0f, 1.0f));
    // OpenAL rejects a pitch of zero or less, so such values play at 0.01 instead.
    alSourcef(source, AL_PITCH, std::clamp(p.pitch, 0.01f, 8.0f));
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // OpenAL's listener looks down -z; ours looks down +z.
    alSource3f(source, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
}

void OpenAlAudioBackend::Play(int voice, const AudioClip& clip, const VoiceParams& params) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    held_.erase(voice);
    if (holding_ && !clip.rendered()) {
        if (std::shared_ptr<const AudioClip> kept = clip.weak_from_this().lock()) {
            alSourceStop(it->second);
            held_[voice] = Held{std::move(kept), params};
            return;
        }
    }
    if (clip.samples().empty()) return;
    const ALuint source = it->second;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(BufferFor(clip)));
    Apply(source, params);
    alSourcePlay(source);
    if (paused_) alSourcePause(source);  // heard when the game is back in front
}

void OpenAlAudioBackend::StartHeld() {
    if (!holding_) {
        AudioClip::RenderOneWaiting();
        return;
    }
    holding_ = false;
    std::map<int, Held> held;
    held.swap(held_);
    for (auto& [voice, h] : held) Play(voice, *h.clip, h.params);
}

void OpenAlAudioBackend::Stop(int voice) {
    held_.erase(voice);
    auto it = sources_.find(voice);
    if (it != sources_.end()) alSourceStop(it->second);
}

void OpenAlAudioBackend::SetParams(int voice, const VoiceParams& params) {
    if (auto h = held_.find(voice); h != held_.end()) h->second.params = params;
    auto it = sources_.find(voice);
    if (it != sources_.end()) Apply(it->second, params);
}

bool OpenAlAudioBackend::IsPlaying(int voice) const {
    if (held_.count(voice)) return true;  // it starts with the next frame
    auto it = sources_.find(voice);
    if (it == sources_.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenAlAudioBackend::SetPaused(bool paused) {
    // Source by source rather than the whole device: the wave driver's file does not survive a
    // device pause, and a source started while paused is simply held too (see Play).
    if (paused == paused_) return;
    paused_ = paused;
    std::vector<ALuint> list;
    for (auto& [id, source] : sources_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // Pausing picks the playing sources, resuming only the paused ones. Finished or stopped
        // sources must stay out, because playing them would start them again from the beginning.
        if (state == (paused ? AL_PLAYING : AL_PAUSED)) list.push_back(source);
    }
    if (list.empty()) return;
    // One call for the whole list makes the voices halt and go on together, which keeps them in
    // step.
    if (paused)
        alSourcePausev(ALsizei(list.size()), list.data());
    else
        alSourcePlayv(ALsizei(list.size()), list.data());
}

}  // namespace engine
