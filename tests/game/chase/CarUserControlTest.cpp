#include <gtest/gtest.h>

#include <cmath>

#include "ChaseFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/GameData.h"
#include "game/racers/SpriteLoadingBar.h"
#include "game/vehicles/FollowerCar.h"
#include "game/vehicles/TeamHandler.h"

using namespace chase_testing;

namespace {

// One stick position with the inputs expected from it. The throttle's size is twice the stick's
// length, so sideways stick drives the car too: (0.29, 0) gives 2 * 0.29 = 0.58.
struct StickCase {
    engine::Vector2 stick;
    float throttle;
    float steering;
};

}  // namespace

// The stick as the player holds it becomes the drive model's inputs.
TEST_F(ChaseFixture, TheStickDrivesThroughThrottleSteeringAndTopSpeed) {
    const StickCase cases[] = {
        {{0.0f, 0.0f}, 0.0f, 0.0f},      // released
        {{0.0f, -1.0f}, -2.0f, 0.0f},    // pulled fully down: brakes, then reverses
        {{0.0f, -0.3f}, 0.6f, 0.0f},     // not past -0.4: still forwards
        {{0.29f, 0.0f}, 0.58f, 0.145f},  // small steering is halved
        {{0.3f, 0.0f}, 0.6f, 0.3f},     {{0.0f, 1.0f}, 2.0f, 0.0f},
    };
    MakePlayer();
    world.Frame();
    const float limit = player->currentSpeedLimit;
    ASSERT_GT(limit, 1.0f);
    for (const StickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stick.x << ", " << c.stick.y);
        joystick->SetDirection(c.stick);
        const float before = player->m_Car->m_Topspeed;
        world.Frame(engine::Time::fixedDeltaTime());
        EXPECT_NEAR(player->lastThrottle(), c.throttle, 1e-5f);
        EXPECT_NEAR(player->lastSteering(), c.steering, 1e-5f);
        float target = std::max(limit * glm::length(c.stick), 1.0f);
        if (c.throttle < 0.0f) target = std::min(target, CarUserControl::kReverseTopSpeed);  // backing up is slow
        EXPECT_NEAR(player->m_Car->m_Topspeed, before + (target - before) * 0.04f, 1e-3f);
    }
}

TEST_F(ChaseFixture, ASpeedUpgradeWhileDrivingRaisesTheLimitAtOnce) {
    MakePlayer();
    world.Frame();
    const float before = player->currentSpeedLimit;
    EXPECT_FLOAT_EQ(before, player->baseSpeedLimit);
    joystick->SetDirection({0.0f, 1.0f});
    // Each step leaves 96% of the gap, so after 300 steps about five millionths of it remain and
    // the top speed has settled on the limit.
    for (int i = 0; i < 300; ++i) world.Frame(engine::Time::fixedDeltaTime());
    EXPECT_NEAR(player->m_Car->m_Topspeed, before, 0.1f);
    data->SetSpeedUpgrades(data->SpeedUpgrades() + 1);
    // No frame runs between the upgrade and this check, so the setter itself has to bring the new
    // limit to the player.
    EXPECT_FLOAT_EQ(player->currentSpeedLimit, before + data->CurrentSpeedOffset());
    EXPECT_GT(player->currentSpeedLimit, before);
    for (int i = 0; i < 300; ++i) world.Frame(engine::Time::fixedDeltaTime());
    EXPECT_NEAR(player->m_Car->m_Topspeed, player->currentSpeedLimit, 0.1f);
}

// A racer standing still where the test puts it, so distances are exact.
class ChaseDriveTest : public ChaseFixture {
protected:
    // The racer is switched off after its first frame: without its script it doesn't drive, and as
    // a kinematic body it isn't moved by forces. The event is static and the handler captures this
    // fixture, so the base TearDown has to clear it before the fixture goes.
    void SetUp() override {
        ChaseFixture::SetUp();
        MakePlayer(Vector3(0.0f, 0.0f, -400.0f));
        racer = MakeRacer(game::AreaType::Town, "Racer");
        world.Frame();
        racer->SetEnabled(false);
        racer->rb->SetIsKinematic(true);
        chaseEnds = 0;
        RacerChaser::OnChaseEnded.Add([this] { ++chaseEnds; });
    }
    // Measures from where the player is now, so it has to be called again before a step that needs
    // an exact distance.
    void PutRacerAhead(float metres) {
        racer->transform().SetPosition(player->transform().position() + player->transform().forward() * metres);
    }
    void Step() { world.Frame(engine::Time::fixedDeltaTime()); }

    game::RacerAI* racer = nullptr;
    int chaseEnds = 0;
};

TEST_F(ChaseDriveTest, ALockedRacerIsChasedAndTheChaseEndsAt80Metres) {
    // Read before StartChase doubles it, because the end of the chase has to bring this very value
    // back.
    const float steer = player->m_Car->m_MaximumSteerAngle;
    const float racerSpeed = racer->TopSpeed();
    PutRacerAhead(30.0f);
    player->StartChase(racer);
    EXPECT_EQ(player->currentState, CarUserControl::PlayerState::Chase);
    EXPECT_FLOAT_EQ(player->m_Car->m_Topspeed, racerSpeed + 3.0f);
    EXPECT_FLOAT_EQ(player->m_Car->m_MaximumSteerAngle, steer * 2.0f);
    EXPECT_TRUE(racer->InChase());
    EXPECT_FALSE(joystick->gameObject().activeSelf());

    PutRacerAhead(9.0f);  // inside 10 m the car coasts
    Step();
    EXPECT_EQ(player->lastThrottle(), 0.0f);
    PutRacerAhead(12.0f);  // further off it may outrun the racer by the gap
    Step();
    EXPECT_EQ(player->lastThrottle(), 1.0f);
    // The cap is now the racer's speed plus the distance of 12, in place of the fixed 3 that
    // StartChase gave.
    EXPECT_NEAR(player->m_Car->m_Topspeed, racer->TopSpeed() + 12.0f, 0.05f);

    PutRacerAhead(80.1f);  // gone: the chase ends from the player's side in this very step
    Step();
    EXPECT_EQ(chaseEnds, 1);
    EXPECT_EQ(player->currentState, CarUserControl::PlayerState::Move);
    EXPECT_FALSE(player->racerTarget);
    EXPECT_FLOAT_EQ(player->m_Car->m_MaximumSteerAngle, steer);
    EXPECT_TRUE(joystick->gameObject().activeSelf());
    Step();
    EXPECT_EQ(chaseEnds, 1);
}

// A racer out of patience pulls away: the car cannot keep up with it, a press once it is clear
// is spent without a dash, and it is gone at 45 m instead of 80; a good hit in reach holds it.
TEST_F(ChaseDriveTest, ARacerBreakingAwayLeavesTheCarBehindUnlessAGoodHitLands) {
    game::GameData::Instance()->levelsInfo.at(0).breakawaySeconds = 0.5f;
    racer->HP = racer->currentHp = 100;  // it survives the hits here
    PutRacerAhead(20.0f);
    player->StartChase(racer);
    for (int i = 0; i < 20; ++i) racer->FixedUpdate();  // its clock runs out (0.4 s of steps)
    EXPECT_FALSE(racer->BreakingAway());
    EXPECT_TRUE(racer->AboutToBreakAway(1.0f));
    EXPECT_EQ(racer->hpBar ? racer->hpBar->warning() : std::string(game::RacerAI::kBreakawayWarning),
              game::RacerAI::kBreakawayWarning);
    for (int i = 0; i < 10; ++i) racer->FixedUpdate();
    ASSERT_TRUE(racer->BreakingAway());
    EXPECT_GT(racer->TopSpeed(), racer->ChasePace());

    // In reach a x12 dash lands and fills its patience again.
    game::GameUI::HitMultiplier() = 12;
    player->HitRacer();
    world.RunFor(0.8);
    EXPECT_FALSE(racer->BreakingAway());
    EXPECT_EQ(racer->currentHp, 100 - 12);

    for (int i = 0; i < 30; ++i) racer->FixedUpdate();
    ASSERT_TRUE(racer->BreakingAway());
    PutRacerAhead(30.0f);
    Step();
    // Stuck where it stands, it is getting nowhere: the car keeps after it as in any chase.
    EXPECT_GE(player->m_Car->m_Topspeed, racer->ChasePace());
    racer->rb->SetVelocity(player->transform().forward() * 20.0f);  // now it pulls away
    Step();
    EXPECT_LT(player->m_Car->m_Topspeed, racer->ChasePace());  // it falls back
    const int hp = racer->currentHp;
    racer->rb->SetVelocity(player->transform().forward() * 20.0f);
    player->HitRacer();  // out of reach: no dash, no damage
    EXPECT_FALSE(player->isHitting);
    EXPECT_EQ(racer->currentHp, hp);
    PutRacerAhead(45.5f);
    racer->rb->SetVelocity(player->transform().forward() * 20.0f);
    Step();
    EXPECT_EQ(chaseEnds, 1);
    EXPECT_FALSE(racer->InChase());
    EXPECT_FALSE(racer->BreakingAway());
}

// The result is the angle to the target divided by 45 degrees, negative to the right and limited
// to 1 either way. A target 20 m left and 60 m ahead lies at atan(20 / 60) = 18.43 degrees, which
// gives about 0.41; one behind the left shoulder is past 45 degrees and gives the full 1.
TEST_F(ChaseDriveTest, TheChaseSteersTowardsTheRacer) {
    const Vector3 p = player->transform().position();
    EXPECT_NEAR(player->TurnTowardTarget(p + Vector3(0.0f, 0.0f, 20.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(player->TurnTowardTarget(p + Vector3(20.0f, 0.0f, 20.0f)), -1.0f, 1e-3f);  // 45 degrees right
    EXPECT_NEAR(player->TurnTowardTarget(p + Vector3(-20.0f, 0.0f, 60.0f)), 18.43f / 45.0f, 1e-2f);
    EXPECT_NEAR(player->TurnTowardTarget(p + Vector3(-30.0f, 0.0f, -5.0f)), 1.0f, 1e-4f);
}

TEST_F(ChaseDriveTest, ADashHitsTheRacerOnceAndASecondPressIsIgnored) {
    PutRacerAhead(20.0f);
    player->StartChase(racer);
    game::GameUI::HitMultiplier() = 4;
    const int hp = racer->currentHp;
    player->HitRacer();
    EXPECT_TRUE(player->isHitting);
    world.RunFor(0.1);
    player->HitRacer();  // during the dash: ignored
    world.RunFor(0.7);
    EXPECT_FALSE(player->isHitting);
    EXPECT_EQ(racer->currentHp, hp - 4);
    // The whole car dashed: its model never left it, and it landed upright.
    EXPECT_NEAR(glm::length(player->model->localPosition()), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(player->transform().up(), engine::Vec3::up), 0.99f);
    EXPECT_FALSE(player->GetComponent<engine::Rigidbody>()->isKinematic());
}

TEST_F(ChaseDriveTest, ADashWhoseChaseEndsBeforeTheImpactHitsNothing) {
    PutRacerAhead(20.0f);
    player->StartChase(racer);
    game::GameUI::HitMultiplier() = 4;
    const int hp = racer->currentHp;
    player->HitRacer();
    world.RunFor(0.1);
    RacerChaser::OnChaseEnded.Raise();  // the racer got away
    world.RunFor(0.8);
    EXPECT_FALSE(player->isHitting);
    EXPECT_EQ(racer->currentHp, hp);
}

// Who strikes: with no followers always the car; with followers the car and each follower in
// turn. The striker is the whole car (its root moves to the racer's tail; its model stays on it).
TEST_F(ChaseDriveTest, StrikersTakeTurnsAsWholeCars) {
    struct Case {
        int followers;
        std::vector<int> strikers;  // -1 the car, k follower k
    } cases[] = {{0, {-1, -1, -1}}, {1, {-1, 0, -1, 0}}, {2, {-1, 0, 1, -1, 0}}};
    auto* team = player->gameObject().AddComponent<game::TeamHandler>();
    player->_teamHandler = team;
    PutRacerAhead(20.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.followers);
        team->currentFollowers.clear();
        for (int i = 0; i < c.followers; ++i) {
            engine::Scene::ConstructionScope scope(world.scene());
            auto* follower = world.Create("Follower")->AddComponent<game::FollowerCar>();
            follower->transform().SetPosition(player->transform().position() + Vector3(3.0f * float(i + 1), 0, -6));
            world.Create("Follower Model", &follower->transform());
            team->currentFollowers.push_back(follower);
        }
        team->currentTeamSize = c.followers;
        player->StartChase(racer);
        for (int striker : c.strikers) {
            engine::Transform* expected =
                striker < 0 ? &player->transform() : &team->currentFollowers[size_t(striker)]->transform();
            engine::Transform* expectedModel = striker < 0 ? player->model : expected->GetChild(0);
            player->HitRacer();
            float closest = 1e9f;
            for (int frame = 0; frame < 40; ++frame) {
                world.Frame();
                closest =
                    std::min(closest, engine::Vec3::Distance(expected->position(), racer->transform().position()));
                EXPECT_NEAR(glm::length(expectedModel->localPosition()), 0.0f, 1e-4f);
            }
            EXPECT_LT(closest, 5.0f);
            world.RunFor(0.8);
            EXPECT_FALSE(player->isHitting);
        }
        if (c.followers == 0) {
            EXPECT_EQ(player->hitCounter, 0);
        }
        player->OnEndRace();
        racer->currentHp = racer->HP;
    }
}
