// Nothing stays outside the fenced city, under the road, or on its roof: the guard puts a stray
// car back on a lane of the district it was last in at once, takes a stray cone out of play, and
// counts each such frame for the run report.
#include <gtest/gtest.h>

#include "engine/app/RunStats.h"
#include "game/core/RunFigures.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/racers/RacerRecovery.h"
#include "game/roads/CityFootprint.h"
#include "game/scene/GameScene.h"
#include "game/traffic/WorldGuard.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/CarUserControl.h"
#include "support/OnTheRoad.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;

class WorldGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::LoadLevel(2, 3u);
        world.Frames(3);
        testing_support::LeaveGarage(world);
        player = world.scene().FindFirst<game::CarUserControl>();
        guard = world.scene().FindFirst<game::WorldGuard>();
        engine::RunStats::Reset();
    }
    testing_support::TestWorld world;
    game::CarUserControl* player = nullptr;
    game::WorldGuard* guard = nullptr;
};

TEST_F(WorldGuardTest, ACarOutsideTheWorldOrUnderTheRoadIsBackOnALaneAtOnce) {
    ASSERT_TRUE(player && guard);
    const game::CityFootprint& city = game::CityFootprint::Shipped();
    struct Case {
        const char* what;
        Vector3 at;
    } cases[] = {{"beyond the western fence", {city.minX() - 20.0f, 0.8f, 0.0f}},
                 {"far off the north-east corner", {city.maxX() + 300.0f, 0.8f, city.maxZ() + 300.0f}},
                 {"under the road", {0.0f, -3.0f, 0.0f}}};
    long frames = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->transform().SetPosition(c.at);
        world.Frame(0.03);  // one physics step
        game::AreaType area;
        EXPECT_TRUE(city.Owner(player->transform().position(), area));
        EXPECT_EQ(area, game::AreaType::Town);  // the district it was last in
        EXPECT_GT(player->transform().position().y, 0.0f);
        EXPECT_EQ(game::RunFigures::outsideWorldFrames(), ++frames);
        world.Frames(30);
        EXPECT_EQ(game::RunFigures::outsideWorldFrames(), frames);  // back in: no more counted
    }
}

TEST_F(WorldGuardTest, ARacerOnItsRoofForLongIsPutBackAndTheLongestSpellIsReported) {
    ASSERT_TRUE(guard);
    game::RacerAI* racer = nullptr;
    for (game::RacerAI* r : game::RacerAI::AllRacers())
        if (r->gameObject().activeInHierarchy()) racer = racer ? racer : r;
    ASSERT_TRUE(racer);
    // Its own recovery is switched off, so only the guard can right it.
    racer->gameObject().GetComponent<engine::Rigidbody>()->SetAngularVelocity(Vector3(0.0f));
    auto* recovery = racer->GetComponent<game::RacerRecovery>();
    recovery->StopAllRoutines();
    recovery->SetEnabled(false);
    racer->transform().SetPositionAndRotation(racer->transform().position() + Vector3(0, 1.0f, 0),
                                              engine::Quat::Euler(0.0f, 0.0f, 180.0f));
    world.RunFor(8.0);
    EXPECT_GT(glm::dot(racer->transform().up(), engine::Vec3::up), 0.9f);
    EXPECT_GE(game::RunFigures::flippedLongestSeconds(), 6.0);
    EXPECT_LE(game::RunFigures::flippedLongestSeconds(), game::WorldGuard::kFlippedRescueSeconds + 0.1);
}

}  // namespace
