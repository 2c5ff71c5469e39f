#pragma once
// Makes the player's stored Sound, Music, SoundVolume and MusicVolume act on the output: the
// switches mute their mixer group, the volumes set its level. Applied when the scene is built
// (before the first sound starts) and again every frame, so a change in the settings is heard
// at once.
#include "engine/scene/Component.h"

namespace game {

class MixerSettings : public engine::Component {
public:
    void Apply();

    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace game
