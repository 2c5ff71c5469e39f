/*
 * Checks that a curve holds its end values outside its keys, crosses the middle at half height,
 * and gives 0 without keys.
 */
#include <gtest/gtest.h>

#include "game/util/AnimationCurve.h"

namespace {

TEST(AnimationCurve, HoldsItsEndsAndPassesThroughItsKeys) {
    game::AnimationCurve c = game::AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_EQ(c.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(c.Evaluate(2.0f), 1.0f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_LT(c.Evaluate(0.1f), 0.1f);  // eases in
    EXPECT_EQ(game::AnimationCurve().Evaluate(0.3f), 0.0f);
}

}  // namespace
