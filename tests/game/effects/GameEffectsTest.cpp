#include <gtest/gtest.h>

#include "game/effects/GameEffects.h"
#include "game/effects/VFXPool.h"
#include "support/TestWorld.h"

using namespace engine;
using game::GameEffects;
using game::VFXPool;

// The scene's effects switch their copy off when their particles are gone, so each copy plays
// again when its turn in the ring comes round.
TEST(GameEffects, ACopyEndsByItselfAndPlaysAgainOnItsNextTurn) {
    testing_support::TestWorld world;
    auto* pool = world.Create("VFXPool")->AddComponent<VFXPool>();
    pool->VFXData = GameEffects::Table();
    pool->StartRoutine(pool->PoolRoutine());
    ASSERT_EQ(pool->m_Instances.size(), 3u);

    auto first = VFXPool::PlayVFX(GameEffects::kExplosion, Vector3(0.0f, 0.0f, 10.0f));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Effect->activeInHierarchy());
    world.RunFor(5.0);
    EXPECT_FALSE(first->Effect->activeSelf());  // done: back to being a free copy
    const int ring = int(pool->m_Instances[size_t(GameEffects::kExplosion)].size());
    for (int i = 1; i < ring; ++i) VFXPool::GetVFX(GameEffects::kExplosion);
    auto again = VFXPool::PlayVFX(GameEffects::kExplosion, Vector3(0.0f, 0.0f, 20.0f));
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->Effect->activeInHierarchy());
}
