#pragma once
// The game's sound effects, synthesised in code like its models (no sound files). Each clip is
// made once per process, when it is first heard or soon after the first frame, and shared. The engine hum and the tyre
// skid are seamless loops, meant to be played looping with their pitch and volume following the car.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace game {

class SoundArt {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static Clip EngineHum();  // loop; at pitch 1 a 60 Hz four-stroke rumble
    static Clip TyreSkid();   // loop
    static Clip HitImpact();
    // A poor hit: a dull, short knock with no metal in it, so a bad press sounds like one.
    static Clip WeakHitImpact();
    static Clip WreckExplosion();
    static Clip Coin();
    static Clip ButtonClick();
    static Clip Purchase();
    static Clip LevelPassed();
    // A rising whoosh in three colours (0, 1, 2), for things that appear.
    static Clip Spawn(int variant);
};

}  // namespace game
