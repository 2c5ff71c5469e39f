/*
 * Drives one audio source and reports its end through OnPlayFinished. Play starts a routine that
 * waits out the clip, and Stop cancels that wait; both paths end in Finish. Following a target
 * runs as a separate routine with its own handle.
 */
#include "game/audio/AudioObject.h"

#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

engine::AudioSource& AudioObject::Source() {
    // The setters all come through here, so the defaults below are applied before a caller's first
    // setting and cannot overwrite it later.
    if (!_audioSource) {
        _audioSource = GetComponent<engine::AudioSource>();
        if (!_audioSource) throw std::runtime_error("AudioObject : no AudioSource on '" + gameObject().name() + "'");
        _audioSource->playOnAwake = false;
        _audioSource->loop = false;
    }
    return *_audioSource;
}

void AudioObject::Awake() {
    Source();
}

void AudioObject::SetVolume(float value) {
    Source().volume = value;
}
float AudioObject::GetVolume() {
    return Source().volume;
}
void AudioObject::SetPitch(float pitch) {
    Source().pitch = pitch;
}
void AudioObject::SetLoop(bool isLoop) {
    Source().loop = isLoop;
}
void AudioObject::SetSpatialBlend(float blend) {
    Source().spatialBlend = blend;
}
void AudioObject::SetSpread(float spread) {
    Source().spread = spread;
}
void AudioObject::SetMaxDistance(float distance) {
    Source().maxDistance = distance;
}
void AudioObject::SetMute(bool isMute) {
    Source().mute = isMute;
}
void AudioObject::SetAudioMixerGroup(std::shared_ptr<const engine::AudioMixerGroup> audioMixerGroup) {
    Source().outputAudioMixerGroup = std::move(audioMixerGroup);
}
void AudioObject::SetAudioClip(std::shared_ptr<const engine::AudioClip> audioClip) {
    Source().clip = std::move(audioClip);
}

void AudioObject::SetTarget(engine::Transform* target) {
    // Ending the old routine first keeps two targets from moving the object in turn. The new one
    // checks isPlaying a frame later, so Play must be called by then or following ends at once.
    StopRoutine(follow_);
    follow_ = StartRoutine(FollowTarget(target));
}

void AudioObject::Play(bool isMusic) {
    engine::AudioSource& source = Source();
    source.Play();
    if (isMusic) return;
    StopRoutine(end_);
    // The loop flag is read here, so SetLoop(true) has to come before Play to keep the end wait
    // from starting.
    if (!source.loop) end_ = StartRoutine(PlayAudio());
}

void AudioObject::Stop() {
    // Cancelled first, so the wait cannot report a later use of this object as finished.
    StopRoutine(end_);
    engine::AudioSource& source = Source();
    source.Stop();
    source.loop = false;
    Finish();
}

void AudioObject::Finish() {
    if (!OnPlayFinished) return;
    auto finished = std::move(OnPlayFinished);  // cleared before the call: it runs once
    OnPlayFinished = nullptr;
    finished(this);
}

engine::Routine AudioObject::PlayAudio() {
    co_await engine::Wait::NextFrame();
    // The clip is read after the frame's wait; without one the length is 0.
    const float length = Source().clip ? Source().clip->length() : 0.0f;
    co_await engine::Wait::Realtime(length);
    Source().loop = false;
    end_ = {};  // before the call, which may hand the object out again
    Finish();
}

engine::Routine AudioObject::FollowTarget(engine::Ref<engine::Transform> target) {
    co_await engine::Wait::NextFrame();
    while (Source().isPlaying() && target && target->gameObject().activeInHierarchy()) {
        transform().SetPosition(target->position());
        co_await engine::Wait::NextFrame();
    }
    follow_ = {};
}

}  // namespace game
