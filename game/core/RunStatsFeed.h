#pragma once
// Hands the game's progress to the run report: the level and money every frame, each completed
// level (with the game seconds since its scene started) and each wrecked racer as it happens. One in the scene, beside
// GameData.
#include <array>

#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class GameData;
class RacerAI;

class RunStatsFeed : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnEndLevel();
    void OnRacerDie(RacerAI* racer);
    engine::Ref<GameData> data_;
    double startedAt_ = 0.0;  // game time when this level's scene started
    std::array<engine::Connection, 2> subscriptions_;  // the level's end, wrecks
};

}  // namespace game
