/*
 * Relays the level, the money, level ends and wrecks to RunFigures. Start must come first: it sets
 * the clock origin and makes both subscriptions, which OnDestroy drops. LateUpdate does nothing
 * while there is no GameData.
 */
#include "game/core/RunStatsFeed.h"

#include "game/core/RunFigures.h"
#include "engine/time/Time.h"
#include "game/core/ChaseState.h"
#include "game/core/GameData.h"

namespace game {

void RunStatsFeed::Start() {
    startedAt_ = engine::Time::timeAsDouble();
    data_ = GameData::Instance();
    if (GameData* data = data_.Get()) {
        subscriptions_[0] = data->OnEndLevel.Connect(this, &RunStatsFeed::OnEndLevel);
        game::RunFigures::SetLevel(data->Level());
    }
    subscriptions_[1] = ChaseState::OnRacerDie.Connect(this, &RunStatsFeed::OnRacerDie);
}

void RunStatsFeed::LateUpdate() {
    GameData* data = data_.Get();
    if (!data) return;
    game::RunFigures::SetLevel(data->Level());
    game::RunFigures::SetMoney(data->Money());
}

void RunStatsFeed::OnDestroy() {
    for (engine::Connection& subscription : subscriptions_) subscription.Disconnect();
}

void RunStatsFeed::OnEndLevel() {
    game::RunFigures::CountLevelCompleted();
    // Start alone sets the origin, so a start at 12.0 and an end at 95.5 count 83.5 seconds.
    game::RunFigures::CountLevelSeconds(engine::Time::timeAsDouble() - startedAt_);
}

void RunStatsFeed::OnRacerDie(RacerAI*) {
    game::RunFigures::CountRacerWrecked();
}

}  // namespace game
