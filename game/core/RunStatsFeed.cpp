#include "game/core/RunStatsFeed.h"

#include "engine/app/RunStats.h"
#include "engine/time/Time.h"
#include "game/core/ChaseState.h"
#include "game/core/GameData.h"

namespace game {

void RunStatsFeed::Start() {
    startedAt_ = engine::Time::timeAsDouble();
    data_ = GameData::Instance();
    if (GameData* data = data_.Get()) {
        data->OnEndLevel.Add(this, &RunStatsFeed::OnEndLevel);
        engine::RunStats::SetLevel(data->Level());
    }
    ChaseState::OnRacerDie.Add(this, &RunStatsFeed::OnRacerDie);
}

void RunStatsFeed::LateUpdate() {
    GameData* data = data_.Get();
    if (!data) return;
    engine::RunStats::SetLevel(data->Level());
    engine::RunStats::SetMoney(data->Money());
}

void RunStatsFeed::OnDestroy() {
    if (GameData* data = data_.Get()) data->OnEndLevel.Remove(this, &RunStatsFeed::OnEndLevel);
    ChaseState::OnRacerDie.Remove(this, &RunStatsFeed::OnRacerDie);
}

void RunStatsFeed::OnEndLevel() {
    engine::RunStats::CountLevelCompleted();
    engine::RunStats::CountLevelSeconds(engine::Time::timeAsDouble() - startedAt_);
}

void RunStatsFeed::OnRacerDie(RacerAI*) {
    engine::RunStats::CountRacerWrecked();
}

}  // namespace game
