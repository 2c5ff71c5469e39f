/*
 * Turns a source's fields into voice commands for the current backend. Play creates the voice when
 * first needed and Stop keeps it for reuse; ReleaseVoice gives it back. Live sources sit in one
 * registry, which RefreshAll walks to push freshly computed gain, pitch and direction. Backend
 * calls on an existing voice are guarded by HasVoice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
std::vector<AudioSource*>& Registry() {
    // Built on first use, so it exists before the first source registers, whatever the order of
    // static initialisation.
    static std::vector<AudioSource*> all;
    return all;
}
}  // namespace

AudioSource::AudioSource() {
    Registry().push_back(this);
}

AudioSource::~AudioSource() {
    // Does nothing if OnDestroy has already released the voice.
    ReleaseVoice();
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<AudioSource*>& AudioSource::All() {
    return Registry();
}

void AudioSource::RefreshAll() {
    for (AudioSource* source : Registry()) source->Refresh();
}

bool AudioSource::HasVoice() const {
    // Both backends number voices from 1, so after a swap an old id could match another source's
    // voice. The generation tells them apart.
    return voice_ != 0 && generation_ == Audio::generation();
}

void AudioSource::ReleaseVoice() {
    if (HasVoice()) Audio::backend().DestroyVoice(voice_);
    voice_ = 0;
}

VoiceParams AudioSource::ComputeParams() const {
    VoiceParams p;
    const float group = outputAudioMixerGroup ? outputAudioMixerGroup->gain() : 1.0f;
    float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * group;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f) {
        // The inverse listener rotation turns the world offset into the listener's own axes.
        const Vector3 relative =
            glm::inverse(Audio::listenerRotation()) * (transform().position() - Audio::listenerPosition());
        // The floor keeps the distance, a divisor below, above zero.
        const float near = std::max(minDistance, 0.01f);
        // Keeps the clamp's bounds in order when maxDistance is less than minDistance.
        const float far = std::max(maxDistance, near);
        const float distance = std::clamp(glm::length(relative), near, far);
        // With minDistance 1 at 4 m, blend 1 gives a factor of 0.25 and blend 0.5 gives 0.625.
        gain *= 1.0f + (near / distance - 1.0f) * blend;
        // The wider the spread, the more the sound comes from straight ahead (both sides alike).
        const float directional = blend * (1.0f - std::clamp(spread, 0.0f, 360.0f) / 360.0f);
        // Zero when source and listener coincide; the direction then stays zero. Otherwise, at
        // blend 1 and spread 180, a sound directly to the right is pulled halfway to the front, 45
        // degrees right.
        const Vector3 toward = Vec3::Normalized(relative);
        if (directional > 0.0f && toward != Vector3(0.0f))
            p.direction = Vec3::Normalized(Vec3::forward + (toward - Vec3::forward) * directional);
    }
    p.gain = gain;
    p.pitch = pitch;
    p.loop = loop;
    return p;
}

void AudioSource::Play() {
    if (!clip || !gameObject().activeInHierarchy()) return;
    AudioBackend& backend = Audio::backend();
    if (!HasVoice()) {
        voice_ = backend.CreateVoice();
        generation_ = Audio::generation();
        // No voice was free: the sound is skipped, and the next Play asks again.
        if (voice_ == 0) return;
    }
    backend.Play(voice_, *clip, ComputeParams());
}

void AudioSource::Stop() {
    if (HasVoice()) Audio::backend().Stop(voice_);
}

bool AudioSource::isPlaying() const {
    return HasVoice() && Audio::backend().IsPlaying(voice_);
}

void AudioSource::Refresh() {
    if (HasVoice()) Audio::backend().SetParams(voice_, ComputeParams());
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
}

}  // namespace engine
