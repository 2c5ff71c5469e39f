// The player car's start placement per level and its recovery after a crash that left it on its
// roof or side.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameDataFixture.h"
#include "game/roads/CityData.h"
#include "game/scene/GameScene.h"
#include "game/vehicles/PlayerCollider.h"
#include "game/vehicles/PlayerSpawner.h"

namespace {

namespace Quat = engine::Quat;
using engine::Vector3;
using game::PlayerCollider;

// Levels 1 and 3 take spawn points 0 and 2 of the four. Level 5 would need index 4, one past the
// end, so the car must stay where it was built and the error must be logged exactly once.
TEST(PlayerSpawner, EachLevelStartsAtItsOwnEntryAndALevelWithoutOneIsAnError) {
    struct Case {
        int level;
        bool placed;
    };
    for (Case c : {Case{1, true}, Case{3, true}, Case{5, false}}) {
        testing_support::TestWorld world;
        engine::GameObject* car = nullptr;
        {
            engine::Scene::ConstructionScope scope(world.scene());
            auto* data = world.Create("GameData")->AddComponent<game::GameData>();
            // Six entries keep level 5 inside the level table, so what that case lacks is a spawn
            // point and not its level data.
            data->levelsInfo.assign(6, {10, 3, game::AreaType::Town});
            auto* spawner = world.Create("Spawner")->AddComponent<game::PlayerSpawner>();
            for (int i = 0; i < 4; ++i) {
                auto* point = world.Create("Start " + std::to_string(i));
                point->transform().SetPositionAndRotation(Vector3(10.0f * float(i), 0.85f, 3.0f),
                                                          Quat::Euler(0.0f, 90.0f * float(i), 0.0f));
                spawner->spawnPoints.push_back(&point->transform());
            }
            car = world.Create("Player Car");
            // Matches none of the spawn points, so a car that was never moved can't pass for a
            // placed one.
            car->transform().SetPosition(Vector3(-7, 0, -7));
            spawner->playerCar = &car->transform();
        }
        game::GameData::Instance()->SetLevel(c.level);
        world.Frame();
        const engine::Transform& at = car->transform();
        if (c.placed) {
            // Levels count from 1 and spawn points from 0: level 3 gives entry 2, which is x = 20
            // and a heading of 180 degrees.
            const int entry = c.level - 1;
            EXPECT_EQ(at.position(), Vector3(10.0f * float(entry), 0.85f, 3.0f)) << "level " << c.level;
            EXPECT_LT(Quat::Angle(at.rotation(), Quat::Euler(0.0f, 90.0f * float(entry), 0.0f)), 0.01f);
        } else {
            EXPECT_EQ(at.position(), Vector3(-7, 0, -7));
            EXPECT_EQ(world.log().Count("PlayerSpawner : no spawn point for level 5 (4 listed)"), 1);
        }
    }
}

TEST_F(GameDataFixture, TheCityPutsThePlayerCarOnTheStartOfTheSavedLevel) {
    WriteSave(R"({"level":3})");
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    world.Frame();
    // Index 2 is the start of level 3. Height is not compared below, since the car may already
    // have moved on its springs during the frame.
    const game::CityData::Placement& start = game::CityData::Shipped().playerStarts[2];
    const engine::Transform& car = world.scene().FindObject("Player Car")->transform();
    EXPECT_NEAR(car.position().x, start.position.x, 0.01f);
    EXPECT_NEAR(car.position().z, start.position.z, 0.01f);
    EXPECT_LT(Quat::Angle(car.rotation(), start.rotation), 0.5f);
    EXPECT_EQ(world.log().Count("Error:"), 0);
}

class Recovery : public ::testing::Test {
protected:
    void SetUp() override {
        collider = world.Create("Player Car")->AddComponent<PlayerCollider>();
        // Stands in for the real recovery: it counts the call and sets the car upright, so a later
        // check finds nothing left to do. If the car stayed tilted, longer runs would count
        // further rotations.
        collider->rotate = [this] {
            ++rotations;
            Tilt(Quat::identity);
        };
    }
    void Tilt(const engine::Quaternion& q) { collider->transform().SetRotation(q); }
    void Touch() { collider->OnCollisionEnter(engine::Collision()); }

    testing_support::TestWorld world;
    PlayerCollider* collider = nullptr;
    int rotations = 0;
};

// The limit lies between 80 and 85 degrees of roll, the same to either side and whatever the
// heading. Pitch alone, as on a steep climb of 60 degrees, must not trigger a recovery.
TEST_F(Recovery, RoofAndSideCountAsRotatedAndATiltOf80DegreesDoesNot) {
    struct Case {
        const char* what;
        Vector3 euler;
        bool rotated;
    };
    const Case cases[] = {
        {"upright", {0, 0, 0}, false},
        {"upright, turned round", {0, 135, 0}, false},
        {"rolled 80 degrees onto its side", {0, 0, 80}, false},
        {"rolled 85 degrees", {0, 0, 85}, true},
        {"rolled 85 degrees the other way, heading east", {0, 90, -85}, true},
        {"on its side", {0, 0, 90}, true},
        {"just past the side", {0, 0, 95}, true},
        {"on its roof", {0, 0, 180}, true},
        {"pitched 60 degrees up a wall", {-60, 0, 0}, false},
    };
    for (const Case& c : cases) {
        Tilt(Quat::Euler(c.euler));
        EXPECT_EQ(collider->IsRotated(), c.rotated) << c.what;
    }
}

// Contact at 0 s, ignored contact at 2 s, roll at 3 s, still no rotation at 4.9 s, one by 5.1 s.
// Had the second contact restarted the wait, the check would come at 7 s. Rolling the car after
// the contact proves that the tilt is read when the wait ends, not when it begins.
TEST_F(Recovery, AContactChecksFiveSecondsLaterAndContactsMeanwhileStartNoSecondCheck) {
    Touch();
    EXPECT_TRUE(collider->checkingRotation);
    world.RunFor(2.0);
    Touch();  // ignored: a check is pending
    world.RunFor(1.0);
    Tilt(Quat::Euler(0, 0, 180));  // rolled onto its roof after the contact
    world.RunFor(1.9);
    EXPECT_EQ(rotations, 0);
    world.RunFor(0.2);
    EXPECT_EQ(rotations, 1);
    EXPECT_FALSE(collider->checkingRotation);

    Touch();  // the first contact after the check starts a new one
    EXPECT_TRUE(collider->checkingRotation);
    world.RunFor(5.1);
    EXPECT_FALSE(collider->checkingRotation);
    EXPECT_EQ(rotations, 1);  // upright now: not helped
}

// Touch() is never called here, so the collider has to notice the tilt by itself. The rotation
// must fall between 5.0 and 6.2 s, which leaves some slack for when the tilt is first noticed. The
// 12 s at 80 degrees cover a full wait and more, so a wrong recovery would show.
TEST_F(Recovery, ACarLyingOnItsSideWithoutANewContactIsSetUprightToo) {
    Tilt(Quat::Euler(0, 0, 88));
    world.RunFor(5.0);
    EXPECT_EQ(rotations, 0);  // never before the full wait
    world.RunFor(1.2);
    EXPECT_EQ(rotations, 1);

    Tilt(Quat::Euler(0, 0, 80));  // leaning on a kerb: left as it is
    world.RunFor(12.0);
    EXPECT_EQ(rotations, 1);
}

// Switching the object off ends the pending check and must also clear checkingRotation. A flag
// left set would make the next contact look like one during a check, and the car would stay on its
// roof.
TEST_F(Recovery, ACheckCutShortByDeactivationDoesNotBlockTheNextOne) {
    Touch();
    collider->gameObject().SetActive(false);
    collider->gameObject().SetActive(true);
    EXPECT_FALSE(collider->checkingRotation);
    Tilt(Quat::Euler(0, 0, 180));
    Touch();
    world.RunFor(5.1);
    EXPECT_EQ(rotations, 1);
}

// The real car in the city, dropped on its roof in the road, is back on its wheels a few seconds later.
TEST_F(GameDataFixture, APlayerCarOnItsRoofInTheCityIsBackOnItsWheels) {
    game::RegisterScenes();
    engine::SceneManager::LoadSceneNow(game::kGameSceneIndex);
    world.Frame();
    engine::Transform& car = world.scene().FindObject("Player Car")->transform();
    // Multiplying on the right rolls the car about its own forward axis, so it keeps its heading
    // along the road. The lift of a metre gives the body room to be upside down.
    car.SetPositionAndRotation(car.position() + Vector3(0, 1.0f, 0), car.rotation() * Quat::Euler(0, 0, 180));
    // Three seconds let it drop and settle but end before the five-second wait does, so it must
    // still be on its roof. The six seconds after that cover the rest of the wait and the landing.
    world.RunFor(3.0);
    ASSERT_LT(car.up().y, -0.9f);  // lies on its roof
    world.RunFor(6.0);
    EXPECT_GT(car.up().y, 0.95f);
    EXPECT_LT(car.position().y, 1.5f);  // landed again
    EXPECT_EQ(world.log().Count("Error:"), 0);
}

}  // namespace
