/*
 * Checks a wheel's skid trail, smoke and sound, first by calling one wheel's effects directly,
 * then through a driven car. The first test follows a trail from under the wheel to a detached
 * holder and on to its removal. The second depends on order: the car gains speed, slides on the
 * handbrake, then rolls until the effects stop.
 */
#include <gtest/gtest.h>

#include "game/vehicles/WheelEffects.h"
#include "tests/game/vehicles/CarTestGround.h"

using namespace engine;
using carchase_test::CarTestGround;
using game::CarController;
using game::WheelEffects;

namespace {

TEST(WheelEffects, SkidTrailRidesUnderTheWheelThenIsLeftBehindForTenSeconds) {
    CarTestGround g;
    WheelEffects& fx = *g.car->m_WheelEffects[0];
    fx.skidParticles = &g.world.scene().Create("Tyre Smoke")->transform();
    int puffs = 0;
    fx.onTyreSmoke.Add([&](const Vector3&) { ++puffs; });
    // Two calls in a row stand for a continuing skid: each reports a puff, but the second must
    // reuse the first's trail.
    fx.EmitTyreSmoke();
    fx.EmitTyreSmoke();
    ASSERT_TRUE(fx.skidding());
    Transform* trail = fx.skidTrail();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->parent(), &fx.transform());
    EXPECT_NEAR(trail->position().y, 0.0f, 1e-3f);  // on the road, where the tyre touches it
    EXPECT_EQ(fx.transform().childCount(), 2);  // the wheel model and one trail, not two
    EXPECT_EQ(puffs, 2);
    EXPECT_NEAR(fx.skidParticles->position().y, 0.0f, 1e-3f);

    // The Ref turns false once the trail is destroyed, so its end can be tested without touching
    // the raw pointer.
    Ref<GameObject> left = &trail->gameObject();
    fx.EndSkidTrail();
    EXPECT_FALSE(fx.skidding());
    ASSERT_NE(WheelEffects::DetachedHolder(), nullptr);
    EXPECT_EQ(WheelEffects::DetachedHolder()->gameObject().name(), "Skid Trails - Detached");
    EXPECT_EQ(trail->parent(), WheelEffects::DetachedHolder());
    fx.EndSkidTrail();  // nothing more to end
    // The two waits bracket the ten seconds: still there at 9.5 s, gone by 10.1 s.
    g.world.RunFor(9.5);
    EXPECT_TRUE(left);
    g.world.RunFor(0.6);
    EXPECT_FALSE(left);
}

TEST(WheelEffects, HandbrakeSkidSmokesAndOnlyOneWheelCarriesTheSound) {
    CarTestGround g;
    g.Drive([](CarController& c) { c.Move(0.0f, 1.0f, 1.0f, 0.0f); });
    g.Steps(150);
    g.Drive([](CarController& c) { c.Move(0.0f, 0.0f, 0.0f, 1.0f); });
    g.Steps(5);
    int playing = 0;
    // Summed over the wheels, so the test holds whichever one carries the sound.
    for (WheelEffects* fx : g.car->m_WheelEffects) playing += fx->PlayingAudio() ? 1 : 0;
    EXPECT_EQ(playing, 1);
    EXPECT_TRUE(g.car->m_WheelEffects[2]->skidding());  // the locked rear wheels
    EXPECT_TRUE(g.car->m_WheelEffects[3]->skidding());
    g.Drive([](CarController& c) { c.Move(0.0f, 0.0f, 0.0f, 0.0f); });
    g.Steps(300);  // rolled to a stop, no more sliding
    for (WheelEffects* fx : g.car->m_WheelEffects) {
        EXPECT_FALSE(fx->PlayingAudio());
        EXPECT_FALSE(fx->skidding());
    }
}

}  // namespace
