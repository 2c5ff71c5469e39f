#include "game/core/RunStatsFeed.h"

#include "game/core/RunFigures.h"
#include "engine/time/Time.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"

namespace game {

void RunStatsFeed::Start() {
    startedAt_ = engine::Time::timeAsDouble();
    data_ = GameData::Instance();
    if (GameData* data = data_.Get()) {
        data->OnEndLevel.Add(this, &RunStatsFeed::OnEndLevel);
        game::RunFigures::SetLevel(data->Level());
    }
    RacerAI::OnRacerDie.Add(this, &RunStatsFeed::OnRacerDie);
}

void RunStatsFeed::LateUpdate() {
    GameData* data = data_.Get();
    if (!data) return;
    game::RunFigures::SetLevel(data->Level());
    game::RunFigures::SetMoney(data->Money());
}

void RunStatsFeed::OnDestroy() {
    if (GameData* data = data_.Get()) data->OnEndLevel.Remove(this, &RunStatsFeed::OnEndLevel);
    RacerAI::OnRacerDie.Remove(this, &RunStatsFeed::OnRacerDie);
}

void RunStatsFeed::OnEndLevel() {
    game::RunFigures::CountLevelCompleted();
    game::RunFigures::CountLevelSeconds(engine::Time::timeAsDouble() - startedAt_);
}

void RunStatsFeed::OnRacerDie(RacerAI*) {
    game::RunFigures::CountRacerWrecked();
}

}  // namespace game
