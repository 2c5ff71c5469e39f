#pragma once
// What plays the sounds: OpenAL Soft in a window, the null backend headless and in tests (and
// whenever no sound device opens). A voice is one playing channel; sources own one each. The
// engine works out gain and panning itself (distance, spatial blend, spread, mixer group), so a
// backend only plays a clip at a gain and a pitch from a direction.
#include <string>

#include "engine/math/Vector.h"

namespace engine {

class AudioClip;

struct VoiceParams {
    float gain = 1.0f;   // linear, 0..1
    float pitch = 1.0f;  // playback rate
    bool loop = false;
    // Where the sound comes from, in the listener's frame (x right, y up, z forward); zero is
    // "inside the head", heard equally on both sides.
    Vector3 direction{0.0f};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string Describe() const = 0;
    // A new voice (ids start at 1); 0 when the backend cannot make more.
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    // Starts the clip from its beginning.
    virtual void Play(int voice, const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetParams(int voice, const VoiceParams& params) = 0;
    // Started and neither stopped nor run to its end (a paused output still counts as playing).
    virtual bool IsPlaying(int voice) const = 0;
    // Holds every voice where it is (the window lost focus) or lets them go on.
    virtual void SetPaused(bool paused) = 0;
    // Called once the first frame is on the screen: a backend that held back the start of
    // clips still to be rendered (see OpenAlAudioBackend) starts them now.
    virtual void StartHeld() {}
};

}  // namespace engine
