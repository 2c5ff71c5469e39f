// At every level the racers start well away from the player's car: a racer parked beside the
// player at the start of a level is no chase (a tester met them right beside the car at levels 2
// and 3).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/scene/GameScene.h"
#include "game/vehicles/CarUserControl.h"
#include "support/OnTheRoad.h"
#include "support/TestWorld.h"

TEST(RacerStart, NoRacerStartsNearThePlayersCarAtAnyLevel) {
    for (unsigned seed : {1u, 2u}) {
        for (int level = 1; level <= 12; ++level) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            testing_support::TestWorld world;
            testing_support::LoadLevel(level, seed);
            world.Frames(2);
            const auto* player = world.scene().FindFirst<game::CarUserControl>();
            ASSERT_TRUE(player);
            const engine::Vector3 at = player->transform().position();
            bool first = true;
            for (const game::RacerAI* racer : game::RacerAI::AllRacers()) {
                // The tutorial's racer waits in sight on purpose at level 1.
                const bool tutorial = level == 1 && first && racer->area == game::AreaType::Town;
                if (racer->area == game::AreaType::Town) first = false;
                if (tutorial || racer->area != game::GameData::Instance()->CurrentLocation()) continue;
                const engine::Vector3 d = racer->transform().position() - at;
                EXPECT_GE(std::hypot(d.x, d.z), game::RacerAI::kPlayerStartClearance) << racer->name();
            }
        }
    }
}
