// The follower team: how many followers the player gets and when, and how one follower trails
// its formation slot.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/GameDataFixture.h"
#include "game/scene/GameScene.h"
#include "game/vehicles/FollowerCar.h"
#include "game/vehicles/TeamHandler.h"

namespace {

namespace Quat = engine::Quat;
using engine::Vector3;
using game::FollowerCar;
using game::TeamHandler;

engine::Prefab MarkedFollower(const std::string& name) {
    return engine::Prefab(name, [name](engine::Scene& scene) {
        engine::GameObject* root = scene.Create(name);
        scene.Create("Model", &root->transform());
        root->AddComponent<FollowerCar>();
        return root;
    });
}

class Team : public GameDataFixture {
protected:
    // A player car facing +x at (100, 1, 0) with `slots` formation slots behind it, and a team
    // that starts with `teamUpgrades` bought (two per member).
    TeamHandler* MakeTeam(int slots, int teamUpgrades) {
        data = MakeGameData();
        data->SetTeamUpgrades(teamUpgrades);
        engine::Scene::ConstructionScope scope(world.scene());
        car = world.Create("Player Car");
        car->transform().SetPositionAndRotation(Vector3(100, 1, 0), Quat::Euler(0, 90, 0));
        auto* team = car->AddComponent<TeamHandler>();
        for (int i = 0; i < slots; ++i) {
            auto* slot = world.Create("Slot " + std::to_string(i), &car->transform());
            slot->transform().SetLocalPosition(Vector3(i % 2 ? 3.0f : -3.0f, 0.0f, -5.0f * float(1 + i / 2)));
            team->teamPositions.push_back(&slot->transform());
            team->teamPrefabs.push_back(MarkedFollower("Follower " + std::to_string(i)));
        }
        return team;
    }
    // The follower of member i stands just below slot i, upright, facing world forward, on its own.
    void ExpectMember(const TeamHandler& team, int i) {
        ASSERT_LT(size_t(i), team.currentFollowers.size());
        FollowerCar* f = team.currentFollowers[size_t(i)];
        EXPECT_EQ(f->name(), "Follower " + std::to_string(i));
        EXPECT_EQ(f->positionToFollow.Get(), team.teamPositions[size_t(i)]);
        EXPECT_EQ(f->transform().parent(), nullptr);
        Vector3 expected = team.teamPositions[size_t(i)]->position() - Vector3(0, 0.2f, 0);
        EXPECT_LT(engine::Vec3::Distance(f->transform().position(), expected), 1e-4f);
        EXPECT_LT(Quat::Angle(f->transform().rotation(), Quat::identity), 0.01f);
    }

    game::GameData* data = nullptr;
    engine::GameObject* car = nullptr;
};

TEST_F(Team, TheEscortIsCappedByTheSlotsAndLaterUpgradesAddNobody) {
    TeamHandler* team = MakeTeam(2, 10);  // five members earned, two slots
    world.Frame();
    EXPECT_EQ(team->currentTeamSize, 2);
    ASSERT_EQ(team->currentFollowers.size(), 2u);
    ExpectMember(*team, 0);
    ExpectMember(*team, 1);
    data->SetTeamUpgrades(12);
    EXPECT_EQ(team->currentTeamSize, 2);
    EXPECT_EQ(world.scene().FindAll<FollowerCar>().size(), 2u);
}

TEST_F(Team, ATeamUpgradeWhilePlayingAddsTheNextMemberAtItsSlot) {
    TeamHandler* team = MakeTeam(3, 3);  // one member (3 / 2)
    world.Frame();
    ASSERT_EQ(team->currentTeamSize, 1);
    car->transform().SetPosition(Vector3(-40, 1, 20));  // the player has driven on

    data->SetTeamUpgrades(4);  // the second member
    EXPECT_EQ(team->currentTeamSize, 2);
    ExpectMember(*team, 1);
    data->SetTeamUpgrades(5);  // no new member: no event
    EXPECT_EQ(team->currentTeamSize, 2);
}

TEST_F(Team, NoUpgradesNoFollowersAndARemovedTeamStopsListening) {
    TeamHandler* team = MakeTeam(2, 1);
    world.Frame();
    EXPECT_EQ(team->currentTeamSize, 0);
    EXPECT_TRUE(team->currentFollowers.empty());
    EXPECT_EQ(data->OnTeamUpgrade.Count(), 1);
    world.scene().Destroy(car);
    world.Frame();
    EXPECT_EQ(data->OnTeamUpgrade.Count(), 0);
    data->SetTeamUpgrades(2);
    EXPECT_TRUE(world.scene().FindAll<FollowerCar>().empty());
}

// One physics step of a follower chasing a slot at the origin that faces +z.
class Follower : public ::testing::Test {
protected:
    void SetUp() override {
        slot = world.Create("Slot");
        follower = world.Create("Follower")->AddComponent<FollowerCar>();
        follower->DistanceSmoothness = 1.0f;
        follower->minDistance = 1.0f;
        follower->smoothness = 5.0f;
        follower->Initialize(&slot->transform());
    }
    void Step(const Vector3& from, const engine::Quaternion& heading = Quat::identity) {
        follower->transform().SetPositionAndRotation(from, heading);
        follower->FixedUpdate();
    }
    Vector3 at() const { return follower->transform().position(); }

    testing_support::TestWorld world;
    engine::GameObject* slot = nullptr;
    FollowerCar* follower = nullptr;
};

TEST_F(Follower, GlidesByTheWholeMetreGapAndJumpsBackWhenFarBehind) {
    ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    struct Case {
        const char* what;
        Vector3 from;
        Vector3 expected;
    };
    const Case cases[] = {
        {"10 m away: 20 % of the gap", {10, 0, 0}, {8, 0, 0}},
        {"30.9 m behind (30 whole metres): glides 60 %", {0, 0, -30.9f}, {0, 0, -30.9f * 0.4f}},
        {"31 m behind: lands 5 m behind and glides 62 % of that", {0, 0, -31}, {0, 0, -5.0f * 0.38f}},
        {"31 m to the side: lands behind the slot, not beside it", {31, 0, 0}, {0, 0, -5.0f * 0.38f}},
        {"2 m away: just outside the dead zone", {0, 0, -2}, {0, 0, -2.0f * 0.96f}},
        {"1.9 m away (1 whole metre): stays", {0, 0, -1.9f}, {0, 0, -1.9f}},
    };
    for (const Case& c : cases) {
        Step(c.from);
        EXPECT_LT(engine::Vec3::Distance(at(), c.expected), 1e-4f) << c.what;
    }
}

TEST_F(Follower, TurnsTowardsTheSlotOnlyWhenItMoves) {
    const engine::Quaternion sideways = Quat::Euler(0, 90, 0);  // facing +x
    Step({0, 0, -1.9f}, sideways);                              // in the dead zone: neither moves nor turns
    EXPECT_LT(Quat::Angle(follower->transform().rotation(), sideways), 1e-3f);

    Step({0, 0, -10}, sideways);  // the slot lies along +z: one step turns it a tenth of the way
    const float angle = Quat::Angle(follower->transform().rotation(), Quat::identity);
    EXPECT_NEAR(angle, 90.0f * 0.9f, 1.0f);
    EXPECT_NEAR(follower->transform().up().y, 1.0f, 1e-4f);  // about its own up: stays level
}

TEST_F(Follower, LandingExactlyOnItsSlotKeepsItsHeading) {
    follower->DistanceSmoothness = 100.0f;  // the whole gap in one step
    const engine::Quaternion heading = Quat::Euler(0, 30, 0);
    Step({0, 0, -5}, heading);
    EXPECT_LT(engine::Vec3::Distance(at(), Vector3(0.0f)), 1e-5f);
    const engine::Quaternion q = follower->transform().rotation();
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.w));
    EXPECT_LT(Quat::Angle(q, heading), 1e-3f);
}

// In the game scene the followers earned in the save ride with the player car.
TEST_F(GameDataFixture, EarnedFollowersRideWithThePlayerCarInTheCity) {
    WriteSave(R"({"level":1,"teamUpgrades":4})");  // two members
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    auto* team = world.scene().FindFirst<TeamHandler>();
    ASSERT_NE(team, nullptr);
    world.Frame();
    ASSERT_EQ(team->currentTeamSize, 2);
    ASSERT_EQ(team->currentFollowers.size(), 2u);
    for (int i = 0; i < 2; ++i) {  // created where the car starts the level, just below their slots
        FollowerCar* f = team->currentFollowers[size_t(i)];
        EXPECT_GT(f->transform().childCount(), 0);  // its model
        EXPECT_LT(engine::Vec3::Distance(f->transform().position(), team->teamPositions[size_t(i)]->position()), 0.5f);
    }

    engine::Input::SetKey(engine::Key::W, true);
    world.RunFor(6.0);
    engine::Input::SetKey(engine::Key::W, false);
    for (int i = 0; i < 2; ++i) {
        const float lag = engine::Vec3::Distance(team->currentFollowers[size_t(i)]->transform().position(),
                                                 team->teamPositions[size_t(i)]->position());
        EXPECT_LT(lag, 8.0f) << "follower " << i;
        EXPECT_GT(glm::dot(team->currentFollowers[size_t(i)]->transform().forward(), team->transform().forward()),
                  0.9f);
    }
    EXPECT_EQ(world.log().Count("Error:"), 0);
}

}  // namespace
