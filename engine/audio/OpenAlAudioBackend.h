#pragma once
// Sound through OpenAL Soft. The driver is OpenAL Soft's choice (ALSOFT_DRIVERS, ALSOFT_CONF):
// a sound card, the null driver, or the wave driver that writes what would be heard to a file.
// Every source is listener-relative with OpenAL's own distance rolloff off: the engine has
// already worked out each voice's gain and direction.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlAudioBackend : public AudioBackend {
public:
    // The default device with a context made current, or none (with `error` saying why).
    static std::unique_ptr<OpenAlAudioBackend> Open(std::string& error);
    ~OpenAlAudioBackend() override;

    std::string Describe() const override;
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetParams(int voice, const VoiceParams& params) override;
    bool IsPlaying(int voice) const override;
    void SetPaused(bool paused) override;
    void StartHeld() override;

private:
    OpenAlAudioBackend() = default;
    unsigned BufferFor(const AudioClip& clip);
    void Apply(unsigned source, const VoiceParams& params) const;

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    std::string deviceName_;
    std::map<int, unsigned> sources_;
    std::map<uint64_t, unsigned> buffers_;  // by clip id
    int nextId_ = 1;
    int resampler_ = -1;  // the sources' resampler; -1: the library's default
    bool paused_ = false;
    // Until the first frame is shown, a clip whose samples are still to be made (the music takes
    // longer to compose than the whole scene takes to build) does not start: its voice waits
    // here and starts with the next frame, so the player sees the game that much sooner.
    struct Held {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
    };
    std::map<int, Held> held_;
    bool holding_ = true;
};

}  // namespace engine
