/*
 * Forwards button presses and the end-of-level event to the sound pool, and detects income by
 * comparing the balance with last frame's.
 */
#include "game/audio/GameSounds.h"

#include "engine/ui/Button.h"
#include "game/audio/SFXPool.h"
#include "game/core/GameData.h"

namespace game {

void GameSounds::Start() {
    engine::Button::OnAnyPress.Add(this, &GameSounds::OnButtonPressed);
    data_ = GameData::Instance();
    if (GameData* data = data_.Get()) {
        // Starting from the present balance keeps money already owned from sounding as a coin.
        lastMoney_ = data->Money();
        data->OnEndLevel.Add(this, &GameSounds::OnLevelPassed);
    }
    subscribed_ = true;
}

void GameSounds::OnDestroy() {
    if (!subscribed_) return;
    engine::Button::OnAnyPress.Remove(this, &GameSounds::OnButtonPressed);
    if (GameData* data = data_.Get()) data->OnEndLevel.Remove(this, &GameSounds::OnLevelPassed);
    subscribed_ = false;
}

void GameSounds::Update() {
    GameData* data = data_.Get();
    if (!data) return;
    if (data->Money() > lastMoney_) SFXPool::PlaySFXDelayed(SFXType::Coin, coinInterval);
    // Taken after a fall too, so spending 100 and then earning 10 still gives a coin sound.
    lastMoney_ = data->Money();
}

void GameSounds::OnLevelPassed() {
    SFXPool::PlaySFX(SFXType::LevelPassed);
}

void GameSounds::OnButtonPressed(engine::Button&) {
    SFXPool::PlaySFX(SFXType::Click);
}

}  // namespace game
