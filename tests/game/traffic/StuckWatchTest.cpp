// The run report's stuck count: a racer standing still for over 15 s counts once per stretch; a
// wreck does not count.
#include <gtest/gtest.h>

#include "../racers/RacerFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/StuckWatch.h"

using namespace racer_testing;

TEST_F(RacerFixture, AStandingRacerCountsOnceAsStuckAndAWreckNever) {
    RacerAI* still = MakeRacer(AreaType::Town, "Still");
    RacerAI* wreck = MakeRacer(AreaType::Town, "Wreck");
    game::StuckWatch* watch = nullptr;
    {
        engine::Scene::ConstructionScope scope(world.scene());
        watch = world.Create("Stuck Watch")->AddComponent<game::StuckWatch>();
    }
    world.Frame();
    for (RacerAI* r : {still, wreck}) {
        r->SetEnabled(false);  // nobody drives them
        r->rb->SetIsKinematic(true);
    }
    wreck->isDestroyed = true;
    world.RunFor(14.0);
    EXPECT_EQ(watch->stuckEvents(), 0);
    world.RunFor(4.0);
    EXPECT_EQ(watch->stuckEvents(), 1);
    world.RunFor(30.0);
    EXPECT_EQ(watch->stuckEvents(), 1);  // one stretch, one event
}
