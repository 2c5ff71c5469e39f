#pragma once
// One row of the sound pool's table: which SFXType member it defines, with the clip, its volume
// and the pitch step of overlapping repeats.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace game {

struct SFXDBEntry {
    std::string Name;  // an SFXType member name, case-sensitive, unique in the table
    std::shared_ptr<const engine::AudioClip> AudioClip;
    float Volume = 1.0f;
    float Pitch = 0.0f;  // added per overlapping repeat; 0 or less: no stepping
};

}  // namespace game
