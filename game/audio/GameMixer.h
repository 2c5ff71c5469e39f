#pragma once
// The game's two mixer groups: sound effects and music. Class-wide, so they outlive scene
// reloads; MixerSettings keeps them in step with the player's stored settings.
#include <memory>

#include "engine/audio/AudioMixerGroup.h"

namespace game {

class GameMixer {
public:
    static const std::shared_ptr<engine::AudioMixerGroup>& Sound();
    static const std::shared_ptr<engine::AudioMixerGroup>& Music();
};

}  // namespace game
