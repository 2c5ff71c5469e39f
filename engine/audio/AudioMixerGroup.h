#pragma once
// An output group of the mixer (the game has one for sound effects and one for music): every
// source routed to it is scaled by its volume and silenced while it is muted. Changes are heard
// from the next frame on, by sources already playing too.
#include <algorithm>
#include <string>

namespace engine {

class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    float volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    // What the group multiplies its sources' gain by.
    float gain() const { return mute_ ? 0.0f : volume_; }

private:
    std::string name_;
    float volume_ = 1.0f;
    bool mute_ = false;
};

}  // namespace engine
