#pragma once
// One pooled sound: an object carrying one audio source. It plays once and reports back when
// its clip has run out (in real time, so the upgrade screen's slowed clock does not hold sounds
// back), or plays until stopped (loops and music), and can follow a moving object.
#include <functional>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/audio/SFXType.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace game {

class AudioObject : public engine::Component {
public:
    engine::AudioSource* _audioSource = nullptr;  // the source on the same object
    // Called once when the sound ends or is stopped, then cleared (the pool returns the object).
    std::function<void(AudioObject*)> OnPlayFinished;
    SFXType sfxType = SFXType::Spawn_1;

    void SetVolume(float value);
    float GetVolume();
    void SetPitch(float pitch);
    void SetLoop(bool isLoop);
    void SetSpatialBlend(float blend);
    void SetSpread(float spread);
    void SetMaxDistance(float distance);
    void SetMute(bool isMute);
    void SetAudioMixerGroup(std::shared_ptr<const engine::AudioMixerGroup> audioMixerGroup);
    void SetAudioClip(std::shared_ptr<const engine::AudioClip> audioClip);

    // Follows `target` from the next frame on, while it plays and the target is there and active.
    void SetTarget(engine::Transform* target);
    // Music stays taken until Stop; a one-shot reports back one frame plus the clip's length later.
    void Play(bool isMusic = false);
    void Stop();

    bool following() const { return follow_.IsRunning(); }
    bool waitingForEnd() const { return end_.IsRunning(); }

    void Awake() override;

private:
    // The source, taken (with its autoplay and looping turned off) the first time it is needed:
    // a pooled copy is set up before its object is first active.
    engine::AudioSource& Source();
    void Finish();
    engine::Routine FollowTarget(engine::Ref<engine::Transform> target);
    engine::Routine PlayAudio();

    engine::RoutineHandle follow_;
    engine::RoutineHandle end_;
};

}  // namespace game
