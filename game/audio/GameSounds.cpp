/*
 * Turns button presses, the end of a level and rises in money into pooled sounds; the first two
 * arrive as events, while money is compared with last frame's amount.
 */
#include "game/audio/GameSounds.h"

#include "engine/ui/Button.h"
#include "game/audio/SFXPool.h"
#include "game/core/GameData.h"

namespace game {

void GameSounds::Start() {
    subscriptions_[0] = engine::Button::onAnyPress.Connect(this, &GameSounds::OnButtonPressed);
    data_ = GameData::Instance();
    if (GameData* data = data_.Get()) {
        // Money already held at the start makes no sound.
        lastMoney_ = data->Money();
        subscriptions_[1] = data->OnEndLevel.Connect(this, &GameSounds::OnLevelPassed);
    }
}

void GameSounds::OnDestroy() {
    for (engine::Connection& subscription : subscriptions_) subscription.Disconnect();
}

void GameSounds::Update() {
    GameData* data = data_.Get();
    if (!data) return;
    if (data->Money() > lastMoney_) SFXPool::PlaySFXDelayed(SFXType::Coin, coinInterval);
    // Follows falls too, so earning after spending is heard.
    lastMoney_ = data->Money();
}

void GameSounds::OnLevelPassed() {
    SFXPool::PlaySFX(SFXType::LevelPassed);
}

void GameSounds::OnButtonPressed(engine::Button&) {
    SFXPool::PlaySFX(SFXType::Click);
}

}  // namespace game
