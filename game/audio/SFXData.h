#pragma once
// The sound pool's table: one row per kind of sound, naming its SFXType member, with the clip,
// its volume and the pitch step of overlapping repeats. Built with the scene (game/scene).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

struct SFXDBEntry {
    std::string Name;  // an SFXType member name, case-sensitive, unique
    std::shared_ptr<const engine::AudioClip> AudioClip;
    float Volume = 1.0f;
    float Pitch = 0.0f;  // added per overlapping repeat; 0 or less: no stepping
};

struct SFXData {
    std::vector<SFXDBEntry> Entries;
};

}  // namespace game
