// The chase's framing in the shipped city: once the view has turned round behind the player's
// car, the chased racer stands on screen above the hit window whichever way the chase heads, in a
// portrait and a landscape window; the view turns without snapping; a wreck is seen and held a
// moment; outside a chase the camera stands exactly where the usual follow puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/app/RunStats.h"
#include "game/core/RunFigures.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/camera/ChaseFraming.h"
#include "game/camera/HitWindowArea.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/scene/GameScene.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/CarUserControl.h"
#include "support/OnTheRoad.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;

struct City {
    testing_support::TestWorld world;
    game::CarUserControl* player = nullptr;
    game::ChaseFraming* framing = nullptr;
    engine::VirtualCamera* rig = nullptr;
    engine::Camera* camera = nullptr;

    explicit City(unsigned seed) {
        engine::Random::InitState(seed);
        game::RegisterScenes();
        engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
        game::GameData* data = game::GameData::Instance();
        data->SetLevel(3);
        data->SetTutorialStepsCompleted(99);
        engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
        world.Frames(3);
        testing_support::LeaveGarage(world);
        engine::Scene& scene = world.scene();
        player = scene.FindFirst<game::CarUserControl>();
        framing = scene.FindFirst<game::ChaseFraming>();
        rig = scene.FindFirst<engine::VirtualCamera>();
        camera = engine::Camera::main();
    }
    bool ready() const { return player && framing && rig && camera; }

    std::vector<game::RacerAI*> Racers() const {
        std::vector<game::RacerAI*> racers;
        for (game::RacerAI* r : game::RacerAI::AllRacers())
            if (r->gameObject().activeSelf() && !r->isDestroyed) racers.push_back(r);
        return racers;
    }

    // Sets the car down 12 m behind the racer, the way it drives, and waits for the lock.
    bool Lock(game::RacerAI& racer) {
        const engine::Transform& r = racer.transform();
        player->transform().SetPositionAndRotation(r.position() - r.forward() * 12.0f + Vector3(0, 0.3f, 0),
                                                   r.rotation());
        for (int frame = 0; frame < 60 * 6; ++frame) {
            world.Frame();
            if (player->currentState == game::CarUserControl::PlayerState::Chase) return true;
        }
        return false;
    }

    // The usual follow's pose: the camera is the rig's (no shake outside hits).
    void ExpectUsualView(const char* when) const {
        SCOPED_TRACE(when);
        EXPECT_EQ(framing->weight(), 0.0f);
        EXPECT_LT(glm::length(camera->transform().position() - rig->transform().position()), 1e-4f);
        EXPECT_GT(std::fabs(glm::dot(camera->transform().rotation(), engine::Quat::Euler(35.0f, 0.0f, 0.0f))),
                  0.99999f);
        EXPECT_FLOAT_EQ(camera->fieldOfView, rig->lens.fieldOfView);
    }
};

// Which way the chase heads: 0 north, 1 east, 2 south, 3 west.
int Quadrant(const Vector3& from, const Vector3& to) {
    const float yaw = std::atan2(to.x - from.x, to.z - from.z) * 57.2957795f;
    return int(std::floor(engine::Mathf::Repeat(yaw + 45.0f, 360.0f) / 90.0f)) % 4;
}

}  // namespace

// Chases without hits, racer after racer until each heading has been followed for a while: from
// 0.6 s after the lock on the racer's centre stays on screen and above the hit window, and the
// player's car on screen, in nearly every frame; the view never turns by more than a few degrees
// in a frame.
TEST(ChaseFraming, KeepsTheRacerAboveTheHitWindowWhicheverWayTheChaseHeads) {
    struct Window {
        int width, height;
    };
    for (const Window size : {Window{540, 960}, Window{1280, 720}}) {
        SCOPED_TRACE(size.width);
        City city(5u);
        ASSERT_TRUE(city.ready());
        engine::Screen::SetSize(size.width, size.height);
        city.ExpectUsualView("before the first chase");
        int frames[4] = {0, 0, 0, 0}, racerOff[4] = {0, 0, 0, 0}, playerOff = 0, all = 0;
        float worstTurn = 0.0f;
        const std::vector<game::RacerAI*> racers = city.Racers();
        ASSERT_FALSE(racers.empty());
        for (size_t i = 0; i < racers.size() * 2; ++i) {
            bool covered = true;
            for (int q = 0; q < 4; ++q) covered = covered && frames[q] >= 120;
            if (covered) break;
            game::RacerAI* racer = racers[i % racers.size()];
            if (!city.Lock(*racer)) continue;
            const float lockedAt = engine::Time::time();
            engine::Quaternion last = city.camera->transform().rotation();
            for (int frame = 0; frame < 60 * 20 && city.player->racerTarget; ++frame) {
                racer->currentHp = racer->HP;  // no hits: the chase goes on
                city.world.Frame();
                const engine::Quaternion now = city.camera->transform().rotation();
                const float turn = 2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(now, last)))) * 57.2957795f;
                worstTurn = std::max(worstTurn, turn);
                last = now;
                if (engine::Time::time() - lockedAt < 0.6f || !city.player->racerTarget) continue;
                EXPECT_EQ(city.framing->weight(), 1.0f);
                engine::UiRect panel;
                const bool hasPanel = game::HitWindowArea::ScreenRect(panel);
                ASSERT_TRUE(hasPanel);
                const Vector3 carCentre = city.player->transform().position() + Vector3(0, 0.6f, 0);
                const Vector3 racerCentre = racer->transform().position() + Vector3(0, 0.6f, 0);
                const int q = Quadrant(carCentre, racerCentre);
                ++frames[q];
                ++all;
                if (game::HitWindowArea::OffFrame(*city.camera, racerCentre, true, panel)) ++racerOff[q];
                if (game::HitWindowArea::OffFrame(*city.camera, carCentre, false, panel)) ++playerOff;
            }
            // Let the racer get away for good before the next lock.
            if (city.player->racerTarget) {
                racer->transform().SetPosition(racer->transform().position() + Vector3(0, 0, 200.0f));
                city.world.Frames(2);
            }
            city.world.RunFor(1.0);
        }
        for (int q = 0; q < 4; ++q) {
            SCOPED_TRACE(q);
            std::printf("%dx%d heading %d: %d frames, racer off frame in %d\n", size.width, size.height, q, frames[q],
                        racerOff[q]);
            EXPECT_GE(frames[q], 120) << "no chase headed this way long enough";
            EXPECT_LE(racerOff[q], frames[q] / 50);
        }
        EXPECT_LE(playerOff, all / 20);
        EXPECT_LT(worstTurn, 6.0f);
        city.world.RunFor(1.0);
        city.ExpectUsualView("after the chases");
        engine::Screen::SetSize(540, 960);
    }
}

// A lethal hit: the wreck counts as seen, the view stays on the wreck for a moment after the chase
// ended, then blends back to the usual follow.
TEST(ChaseFraming, HoldsOnTheWreckAndThenReturnsToTheUsualView) {
    City city(9u);
    ASSERT_TRUE(city.ready());
    engine::RunStats::Reset();
    const std::vector<game::RacerAI*> racers = city.Racers();
    ASSERT_FALSE(racers.empty());
    game::RacerAI* racer = racers.front();
    ASSERT_TRUE(city.Lock(*racer));
    city.world.RunFor(1.5);
    ASSERT_TRUE(city.player->racerTarget);
    EXPECT_EQ(city.framing->weight(), 1.0f);
    racer->currentHp = 1;
    game::GameUI::HitMultiplier() = 12;
    city.player->HitRacer();
    for (int frame = 0; frame < 120 && !racer->isDestroyed; ++frame) city.world.Frame();
    ASSERT_TRUE(racer->isDestroyed);
    EXPECT_EQ(game::RunFigures::wrecksOnScreen(), 1);
    EXPECT_GT(game::RunFigures::chaseFrames(), 60);
    EXPECT_LE(game::RunFigures::racerOffFrameFrames(), 24);  // at most the blend-in
    city.world.RunFor(1.2);
    EXPECT_EQ(city.framing->weight(), 1.0f) << "let go of the wreck too soon";
    city.world.RunFor(1.0);
    city.ExpectUsualView("after the hold");
}
