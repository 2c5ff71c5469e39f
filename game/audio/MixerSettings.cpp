/*
 * Copies the stored audio settings to the shared mixer groups, inverting the on switches into
 * mutes; without GameData the groups keep their state.
 */
#include "game/audio/MixerSettings.h"

#include "game/audio/GameMixer.h"
#include "game/core/GameData.h"

namespace game {

void MixerSettings::Apply() {
    GameData* data = GameData::Instance();
    if (!data) return;
    GameMixer::Sound()->SetMute(!data->Sound());
    GameMixer::Sound()->SetVolume(data->SoundVolume());
    GameMixer::Music()->SetMute(!data->Music());
    GameMixer::Music()->SetVolume(data->MusicVolume());
}

}  // namespace game
