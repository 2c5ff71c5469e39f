/*
 * Builds each group at its first request and hands out that same shared object on every later
 * call.
 */
#include "game/audio/GameMixer.h"

namespace game {

const std::shared_ptr<engine::AudioMixerGroup>& GameMixer::Sound() {
    static const auto group = std::make_shared<engine::AudioMixerGroup>("Sound");
    return group;
}

const std::shared_ptr<engine::AudioMixerGroup>& GameMixer::Music() {
    static const auto group = std::make_shared<engine::AudioMixerGroup>("Music");
    return group;
}

}  // namespace game
