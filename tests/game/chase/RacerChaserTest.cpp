#include <gtest/gtest.h>

#include <algorithm>

#include "ChaseFixture.h"
#include "engine/camera/VirtualCamera.h"

using namespace chase_testing;

namespace {

// The view zone fed by hand: the car stands far from the racers, so only the test's enters and
// exits reach it.
class FocusTest : public ChaseFixture {
protected:
    void SetUp() override {
        ChaseFixture::SetUp();
        MakePlayer(Vector3(600.0f, 0.0f, -600.0f));
        camera = world.Create("Chase Camera")->AddComponent<engine::VirtualCamera>();
        camera->lens.fieldOfView = 60.0f;
        chaser->_camera = camera;
        a = MakeRacer(game::AreaType::Town, "A");
        b = MakeRacer(game::AreaType::Town, "B");
        world.Frame();
        // The car hears the lock but does not drive after a racer 800 m away (that would end the chase).
        player->SetEnabled(false);
        chaser->OnFocused.Add([this](game::ChaseTarget* r) { focused.push_back(r); });
        RacerChaser::OnChaseStarted.Add([this] { ++started; });
    }
    void Enter(game::RacerAI* r) { chaser->OnTriggerEnter(BodyOf(*r)); }
    void Exit(game::RacerAI* r) { chaser->OnTriggerExit(BodyOf(*r)); }

    engine::VirtualCamera* camera = nullptr;
    game::RacerAI* a = nullptr;
    game::RacerAI* b = nullptr;
    std::vector<game::ChaseTarget*> focused;
    int started = 0;
};

}  // namespace

TEST_F(FocusTest, ARacerKeptInViewIsLockedAndTheLensNarrowsUntilThen) {
    Enter(a);
    float narrowest = 60.0f;
    for (int i = 0; focused.empty() && i < 400; ++i) {
        world.Frame();
        narrowest = std::min(narrowest, camera->lens.fieldOfView);
    }
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused[0], a);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(chaser->lockedTarget);
    EXPECT_FLOAT_EQ(chaser->FocusState(), 1.0f);
    // 2 s of focusing narrow the lens to 20 degrees less just before the lock, then it snaps back.
    EXPECT_NEAR(narrowest, 40.0f, 0.4f);
    EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 60.0f);
    // The player car heard it and chases.
    EXPECT_EQ(player->currentState, CarUserControl::PlayerState::Chase);

    // Locked: the zone is ignored.
    Exit(a);
    Enter(b);
    world.RunFor(3.0);
    EXPECT_EQ(chaser->target.Get(), a);
    EXPECT_EQ(focused.size(), 1u);
    RacerChaser::OnChaseEnded.Raise();
    EXPECT_FALSE(chaser->lockedTarget);
    EXPECT_FALSE(chaser->target);
}

TEST_F(FocusTest, ARacerThatLeavesTooSoonIsNotLocked) {
    Enter(a);
    world.RunFor(1.0);
    EXPECT_LT(camera->lens.fieldOfView, 55.0f);
    Exit(a);
    world.RunFor(0.1);
    EXPECT_TRUE(focused.empty());
    EXPECT_EQ(chaser->chaseTimer, 0.0f);
    EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 60.0f);
    EXPECT_FALSE(chaser->target);
}

TEST_F(FocusTest, AWreckedRacerIsIgnored) {
    a->isDestroyed = true;
    Enter(a);
    world.RunFor(2.5);
    EXPECT_FALSE(chaser->target);
    EXPECT_FALSE(chaser->hasTarget);
    EXPECT_TRUE(focused.empty());
}

TEST_F(FocusTest, TheSecondRacerInWaitsUntilItEntersAgain) {
    Enter(a);
    world.RunFor(0.5);
    Enter(b);
    Exit(a);  // the first one leaves; the second is still inside but not queued
    world.RunFor(2.5);
    EXPECT_TRUE(focused.empty());
    Exit(b);
    Enter(b);
    world.RunFor(2.5);
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused[0], b);
}

TEST_F(FocusTest, ARacerHiddenWhileFocusedIsLetGo) {
    Enter(a);
    world.RunFor(0.5);
    a->gameObject().SetActive(false);  // it vanished inside the zone: no exit comes
    world.RunFor(2.0);
    EXPECT_TRUE(focused.empty());
    EXPECT_FALSE(chaser->target);
    Enter(b);  // the zone is free for the next racer
    world.RunFor(2.5);
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused[0], b);
}
