// The run report's stuck count: a racer standing still for over 15 s counts once per stretch; a
// wreck, or a racer the game holds still (the first lesson's), does not count.
#include <gtest/gtest.h>

#include "../racers/RacerFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/StuckWatch.h"

using namespace racer_testing;

TEST_F(RacerFixture, AStandingRacerCountsOnceAsStuckAndAWreckNever) {
    RacerAI* still = MakeRacer(AreaType::Town, "Still");
    RacerAI* wreck = MakeRacer(AreaType::Town, "Wreck");
    RacerAI* held = MakeRacer(AreaType::Town, "Held");
    game::StuckWatch* watch = nullptr;
    {
        engine::Scene::ConstructionScope scope(world.scene());
        watch = world.Create("Stuck Watch")->AddComponent<game::StuckWatch>();
    }
    world.Frame();
    for (RacerAI* r : {still, wreck, held}) r->SetEnabled(false);  // nobody drives them
    held->rb->SetIsKinematic(true);  // as the first lesson holds its racer till the stick is touched
    wreck->isDestroyed = true;
    world.RunFor(14.0);
    EXPECT_EQ(watch->stuckEvents(), 0);
    world.RunFor(4.0);
    EXPECT_EQ(watch->stuckEvents(), 1);
    world.RunFor(30.0);
    EXPECT_EQ(watch->stuckEvents(), 1);  // one stretch, one event
}
