/*
 * Simulates playback by arithmetic on the real-time clock, with no thread or timer. A voice's
 * position is brought up to date by Advance only when somebody asks about it or changes something
 * that affects its speed. That is why the const queries work on a mutable map.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

namespace engine {

int NullAudioBackend::CreateVoice() {
    const int id = nextId_++;
    voices_[id].markTime = Time::realtimeAsDouble();
    return id;
}

void NullAudioBackend::DestroyVoice(int voice) {
    voices_.erase(voice);
}

// Adds the time since markTime, scaled by pitch. Take a 4 s clip at position 2.5, one second later
// at pitch 2: it reaches 4.5, so a looping voice wraps to 0.5 and any other one ends.
void NullAudioBackend::Advance(Voice& v) const {
    const double now = Time::realtimeAsDouble();
    if (v.playing && !paused_) {
        v.position += std::max(now - v.markTime, 0.0) *
                      double(std::max(v.params.pitch, 0.0f));  // the clock restarts with each test world
        if (v.position >= v.clipLength) {
            // The length test avoids fmod by zero; an empty clip ends even when looping.
            if (v.params.loop && v.clipLength > 0.0)
                v.position = std::fmod(v.position, v.clipLength);
            else
                v.playing = false;
        }
    }
    // Moved on even while paused or stopped, so that time is not added later.
    v.markTime = now;
}

void NullAudioBackend::Play(int voice, const AudioClip& clip, const VoiceParams& params) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.params = params;
    v.clip = &clip;
    // Copied because timing relies on this length and not on the stored clip pointer.
    v.clipLength = clip.length();
    v.position = 0.0;
    // Without a new mark, the time since the last update would count towards the new clip.
    v.markTime = Time::realtimeAsDouble();
    v.playing = true;
    ++v.plays;
}

void NullAudioBackend::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.playing = false;
    it->second.position = 0.0;
}

void NullAudioBackend::SetParams(int voice, const VoiceParams& params) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Advance(it->second);  // the time so far ran at the old pitch
    it->second.params = params;
}

bool NullAudioBackend::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    Advance(it->second);
    return it->second.playing;
}

void NullAudioBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Advance reads paused_, so the flag may change only after this loop.
    for (auto& [id, v] : voices_) Advance(v);  // up to the moment of the change, at the old state
    paused_ = paused;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    // The pointer refers to the map's own entry: it is valid until the voice is destroyed, but its
    // position is only as fresh as this call.
    Advance(it->second);
    return &it->second;
}

}  // namespace engine
