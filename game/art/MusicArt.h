#pragma once
// The driving music: a bright little tune in C major, synthesised in code. Sixteen bars at
// 120 beats a minute (32 s): a verse over C Am F G | C Am Dm G and a bridge over
// F G Em Am | Dm G C G that turns back into the verse, with bass, chords, a lead and drums.
// Notes that ring past the end sound on at the start, so the loop has no seam.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace game {

class MusicArt {
public:
    static constexpr double kBeatsPerMinute = 120.0;
    static constexpr int kBars = 16;

    static std::shared_ptr<const engine::AudioClip> DrivingLoop();
};

}  // namespace game
