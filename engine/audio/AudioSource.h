#pragma once
// A sound in the scene: plays its clip through the audio backend at its volume and pitch, 2D
// (spatial blend 0, heard the same wherever it is) or 3D (blend 1: quieter with distance from
// the listener, from minDistance out to maxDistance, and heard from its direction; a spread of
// 360 degrees takes the direction away again), routed to a mixer group. Changed fields are
// heard from the next frame on (the AudioSystem pushes every source each frame) or at once
// after Refresh(). Deactivating the object stops the sound.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<const AudioMixerGroup> outputAudioMixerGroup;  // none: straight to the output
    float volume = 1.0f;                                           // 0..1
    float pitch = 1.0f;                                            // playback rate
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;    // start when the object becomes active
    float spatialBlend = 0.0f;   // 0 fully 2D .. 1 fully 3D
    float spread = 0.0f;         // degrees, 0..360
    float minDistance = 1.0f;    // m: full volume up to here
    float maxDistance = 500.0f;  // m: no quieter beyond here

    AudioSource();
    ~AudioSource() override;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Pushes the current fields to the playing voice now.
    void Refresh();
    // What the backend is told now: gain after volume, mute, group and distance; direction.
    VoiceParams ComputeParams() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Every live source, for the frame's push.
    static const std::vector<AudioSource*>& All();
    static void RefreshAll();

private:
    bool HasVoice() const;
    void ReleaseVoice();

    int voice_ = 0;
    unsigned generation_ = 0;  // Audio::generation() the voice was made on
};

}  // namespace engine
