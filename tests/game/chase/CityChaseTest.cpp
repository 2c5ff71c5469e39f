// Chases in the shipped city: the player car set down behind a racer of its district locks on,
// keeps up with it through the streets and wrecks it, with hits timed at the best segment, at a
// middling one (x6) and at a poor one (x2), which makes the chase long.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/scene/GameScene.h"
#include "game/ui/GameUI.h"
#include "game/ui/HitButton.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/RacerChaser.h"
#include "support/TestWorld.h"

namespace {

struct ChaseRun {
    bool locked = false;
    bool wrecked = false;
    int escapes = 0;
    float seconds = 0.0f;  // from the lock to the wreck
};

// The presses go in when the needle is over the middle three fifths of the segment `aim` (-1: the
// best one).
ChaseRun ChaseInCity(int level, int racerIndex, unsigned seed, int aim) {
    testing_support::TestWorld world;
    engine::Random::InitState(seed);
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    game::GameData::Instance()->SetLevel(level);
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    world.Frames(3);
    engine::Scene& scene = world.scene();
    auto* player = scene.FindFirst<game::CarUserControl>();
    auto* ui = scene.FindFirst<game::GameUI>();
    auto* hit = ui ? ui->chaseHitWindow->GetComponentInChildren<game::HitButton>(true) : nullptr;
    std::vector<game::RacerAI*> racers;
    for (game::RacerAI* r : game::RacerAI::AllRacers())
        if (r->gameObject().activeSelf()) racers.push_back(r);
    ChaseRun run;
    EXPECT_FALSE(racers.empty());
    EXPECT_TRUE(player && ui && hit);
    if (racers.empty() || !player || !ui || !hit) return run;
    game::RacerAI* racer = racers[size_t(racerIndex) % racers.size()];
    int escapes = 0;
    const int token = game::RacerChaser::OnChaseEnded.Add([&] {
        if (!racer->isDestroyed) ++escapes;
    });
    // 12 m behind the racer, facing the way it drives.
    const engine::Transform& r = racer->transform();
    player->transform().SetPositionAndRotation(r.position() - r.forward() * 12.0f + engine::Vector3(0, 0.3f, 0),
                                               r.rotation());
    double lockedAt = 0.0;
    for (int frame = 0; frame < 60 * 60 && !racer->isDestroyed; ++frame) {
        world.Frame();
        if (player->currentState == game::CarUserControl::PlayerState::Chase && !run.locked) {
            run.locked = true;
            lockedAt = engine::Time::timeAsDouble();
        }
        if (ui->isChasing && ui->segmentLenth > 0.0f) {
            const game::HitBarRule& rule = ui->hitRule;
            const int segment = aim < 0 ? rule.BestSegment() : aim;
            const float into = ui->hitPointer->anchoredPosition().x / ui->segmentLenth - rule.StartOf(segment);
            if (into > 0.2f * rule.WidthOf(segment) && into < 0.8f * rule.WidthOf(segment)) hit->Press();
        }
        if (!run.locked && frame > 60 * 10) break;  // never caught sight of it
    }
    run.wrecked = racer->isDestroyed;
    run.escapes = escapes;
    run.seconds = float(engine::Time::timeAsDouble() - lockedAt);
    game::RacerChaser::OnChaseEnded.Remove(token);
    return run;
}

}  // namespace

TEST(CityChase, AChaseBehindARacerEndsInItsWreck) {
    int wrecked = 0, runs = 0;
    for (int level : {2, 6, 10})
        for (int i = 0; i < 3; ++i) {
            const ChaseRun run = ChaseInCity(level, i, 7u + unsigned(i), i == 0 ? -1 : i == 1 ? 3 : 1);
            std::printf("level %d racer %d: locked %d wrecked %d escapes %d in %.1f s\n", level, i, run.locked,
                        run.wrecked, run.escapes, run.seconds);
            ++runs;
            if (run.wrecked) ++wrecked;
        }
    EXPECT_GE(wrecked, runs - 1);
}
