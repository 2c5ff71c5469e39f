#pragma once
// Plays nothing but keeps time like a real output: a voice runs through its clip at its pitch
// on the real-time clock (engine::Time), so "is playing" ends when a real output would end.
// Headless runs and tests use it; tests also read back what each voice was told.
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    struct Voice {
        VoiceParams params;
        double clipLength = 0.0;  // s at pitch 1
        double position = 0.0;    // s into the clip
        double markTime = 0.0;    // real time when position was last brought up to date
        bool playing = false;
        int plays = 0;  // how often Play was called
        const AudioClip* clip = nullptr;
    };

    std::string Describe() const override { return "null audio (silent)"; }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetParams(int voice, const VoiceParams& params) override;
    bool IsPlaying(int voice) const override;
    void SetPaused(bool paused) override;

    bool paused() const { return paused_; }
    // The voice's state brought up to now; none for an unknown voice.
    const Voice* Find(int voice) const;
    int voiceCount() const { return int(voices_.size()); }

private:
    void Advance(Voice& v) const;

    mutable std::map<int, Voice> voices_;
    int nextId_ = 1;
    bool paused_ = false;
};

}  // namespace engine
