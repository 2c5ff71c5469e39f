/*
 * Checks the game's easing functions against a second set of formulas written in double precision.
 * Curves lists 32 shapes as plain functions of t, and the first two tests scale them to a start
 * and an end value and compare them with what the look-up functions return. Companions, the
 * functions that give a rate of change, are compared with a numeric slope, or with a written-out
 * formula where they have their own definition. The remaining tests pin single values, the joins
 * between the bounce arcs and the look-up's handling of unknown numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/util/EasingEffects.h"

using game::EasingEffects;
using Ease = EasingEffects::Ease;

namespace {

const double kPi = 3.14159265358979323846;

double Clamp01(double t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}
// Four parabolas that meet at height 1 and end at 1 for t = 1. For t = 0.5, between 1/2.75 and
// 2/2.75, the second gives 7.5625 * (0.5 - 0.54545)^2 + 0.75 = 0.765625, the number listed further
// down.
double B(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
// A sine with period 0.3, shifted by a quarter of it, so it is -1 at a = 0. That makes the out
// curve start at 0 and the in curve end at 1 without a jump.
double Elastic(double a) {
    return std::sin(2 * kPi * (a - 0.075) / 0.3);
}

// One row of the table. The expected value is start + (end - start) * f(t), so f needs no
// knowledge of the range.
struct Curve {
    Ease ease;
    std::function<double(double)> f;  // the normalised shape, in double precision
    double rateScale;                 // the companion's share of d*f'(t): 1, or 0.5 for InOut
};

// Shapes written straight from the curve table, independent of the game's float forms.
const std::vector<Curve>& Curves() {
    // Built on first use and shared by the tests through a reference. The rows are found by their
    // ease value, so their order here does not matter.
    static const std::vector<Curve> curves = {
        {Ease::EaseInQuad, [](double t) { return t * t; }, 1},
        {Ease::EaseOutQuad, [](double t) { return -t * (t - 2); }, 1},
        {Ease::EaseInOutQuad,
         [](double t) {
             // The in-out shapes double t and use one formula for each half. Here t = 0.25 gives u
             // = 0.5 and 0.125, while t = 0.75 gives u = 1.5 and 0.875, its mirror image.
             double u = 2 * t;
             return u < 1 ? 0.5 * u * u : -0.5 * ((u - 1) * (u - 3) - 1);
         },
         0.5},
        {Ease::EaseInCubic, [](double t) { return t * t * t; }, 1},
        {Ease::EaseOutCubic, [](double t) { return std::pow(t - 1, 3) + 1; }, 1},
        {Ease::EaseInOutCubic,
         [](double t) {
             double u = 2 * t;
             return u < 1 ? 0.5 * u * u * u : 0.5 * (std::pow(u - 2, 3) + 2);
         },
         0.5},
        {Ease::EaseInQuart, [](double t) { return std::pow(t, 4); }, 1},
        {Ease::EaseOutQuart, [](double t) { return -(std::pow(t - 1, 4) - 1); }, 1},
        {Ease::EaseInOutQuart,
         [](double t) {
             double u = 2 * t;
             return u < 1 ? 0.5 * std::pow(u, 4) : -0.5 * (std::pow(u - 2, 4) - 2);
         },
         0.5},
        {Ease::EaseInQuint, [](double t) { return std::pow(t, 5); }, 1},
        {Ease::EaseOutQuint, [](double t) { return std::pow(t - 1, 5) + 1; }, 1},
        {Ease::EaseInOutQuint,
         [](double t) {
             double u = 2 * t;
             return u < 1 ? 0.5 * std::pow(u, 5) : 0.5 * (std::pow(u - 2, 5) + 2);
         },
         0.5},
        {Ease::EaseInSine, [](double t) { return 1 - std::cos(t * kPi / 2); }, 1},
        {Ease::EaseOutSine, [](double t) { return std::sin(t * kPi / 2); }, 1},
        {Ease::EaseInOutSine, [](double t) { return -0.5 * (std::cos(kPi * t) - 1); }, 1},
        {Ease::EaseInExpo, [](double t) { return std::pow(2, 10 * (t - 1)); }, 1},
        {Ease::EaseOutExpo, [](double t) { return 1 - std::pow(2, -10 * t); }, 1},
        {Ease::EaseInOutExpo,
         [](double t) {
             // Both halves give 0.5 at u = 1. The ends are not exact: at t = 0 the result is 0.5 *
             // 2^-10, about 0.00049.
             double u = 2 * t;
             return u < 1 ? 0.5 * std::pow(2, 10 * (u - 1)) : 0.5 * (2 - std::pow(2, -10 * (u - 1)));
         },
         0.5},
        {Ease::EaseInCirc, [](double t) { return -(std::sqrt(1 - t * t) - 1); }, 1},
        {Ease::EaseOutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }, 1},
        {Ease::EaseInOutCirc,
         [](double t) {
             // The roots stay real for t from -0.5 to 1.5, so the test points outside the unit
             // range give numbers here, unlike the plain in and out arcs.
             double u = 2 * t;
             return u < 1 ? -0.5 * (std::sqrt(1 - u * u) - 1) : 0.5 * (std::sqrt(1 - (u - 2) * (u - 2)) + 1);
         },
         0.5},
        {Ease::Linear, [](double t) { return Clamp01(t); }, 1},
        {Ease::Spring,
         [](double t) {
             // Clamping comes first, as a fractional power of a negative 1 - c would be NaN. From
             // t = 1 onwards the shape stays at 1.
             double c = Clamp01(t);
             return (std::sin(kPi * c * (0.2 + 2.5 * c * c * c)) * std::pow(1 - c, 2.2) + c) * (1 + 1.2 * (1 - c));
         },
         1},
        {Ease::EaseInBounce, [](double t) { return 1 - B(1 - t); }, 1},
        {Ease::EaseOutBounce, [](double t) { return B(t); }, 1},
        {Ease::EaseInOutBounce, [](double t) { return t < 0.5 ? 0.5 * (1 - B(1 - 2 * t)) : 0.5 + 0.5 * B(2 * t - 1); },
         0.5},
        {Ease::EaseInBack, [](double t) { return t * t * (2.70158 * t - 1.70158); }, 1},
        {Ease::EaseOutBack, [](double t) { return (t - 1) * (t - 1) * (2.70158 * (t - 1) + 1.70158) + 1; }, 1},
        {Ease::EaseInOutBack,
         [](double t) {
             // The halves meet at 0.5 for u = 1. The first bracket is negative for small u, which
             // is the pull below the start value.
             double u = 2 * t;
             return u < 1 ? 0.5 * u * u * (3.5949094 * u - 2.5949094)
                          : 0.5 * ((u - 2) * (u - 2) * (3.5949094 * (u - 2) + 2.5949094) + 2);
         },
         0.5},
        {Ease::EaseInElastic,
         [](double t) { return t == 0   ? 0
                               : t == 1 ? 1
                                        : -std::pow(2, 10 * (t - 1)) * Elastic(t - 1); }, 1},
        {Ease::EaseOutElastic, [](double t) { return t == 0   ? 0
                                                     : t == 1 ? 1
                                                              : std::pow(2, -10 * t) * Elastic(t) + 1; },
         1},
        {Ease::EaseInOutElastic,
         [](double t) {
             // The end points are returned exactly because the formula misses them slightly: at t
             // = 0 it would give about -0.00024 instead of 0.
             double u = 2 * t, a = u - 1;
             if (t == 0) return 0.0;
             if (u == 2) return 1.0;
             return u < 1 ? -0.5 * std::pow(2, 10 * a) * Elastic(a) : 0.5 * std::pow(2, -10 * a) * Elastic(a) + 1;
         },
         1},
    };
    return curves;
}

// Relative for large values and never tighter than 2e-4, so results near zero are not held to an
// impossible precision. For an expected -5.2 it allows 0.00104.
double Tolerance(double expected) {
    return 2e-4 * std::max(1.0, std::fabs(expected));
}

const float kStart = 2.0f, kEnd = -3.0f;  // a falling motion, so a sign slip shows
// Points before and after the unit range, both exact ends, the 0.5 where the in-out halves join,
// and at least one point on each of the four bounce arcs.
const std::vector<float> kPoints = {-0.3f, 0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.77f, 0.95f, 1.0f, 1.2f};

}  // namespace

TEST(EasingEffects, EveryCurveFollowsItsFormulaInsideAndOutsideTheUnitRange) {
    // A row dropped from the table would otherwise go unnoticed, since the loop would just test
    // fewer curves.
    ASSERT_EQ(Curves().size(), 32u);
    for (const Curve& curve : Curves()) {
        auto fn = EasingEffects::GetEasingFunction(curve.ease);
        ASSERT_TRUE(fn) << int(curve.ease);
        for (float t : kPoints) {
            double expected = kStart + (kEnd - kStart) * curve.f(t);
            float got = fn(kStart, kEnd, t);
            // NaN is never near anything, so it needs its own check. It arises for EaseInCirc at
            // 1.2 and EaseOutCirc at -0.3, where the root is of a negative number.
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(got)) << "ease " << int(curve.ease) << " t " << t;
                continue;
            }
            EXPECT_NEAR(got, expected, Tolerance(expected)) << "ease " << int(curve.ease) << " t " << t;
        }
    }
}

// Companions against the slope of the curve, except where they are defined otherwise.
TEST(EasingEffects, CompanionsAreTheRateOfChange) {
    const double h = 1e-5;
    for (const Curve& curve : Curves()) {
        Ease e = curve.ease;
        // These four are compared with their own formulas in the next test.
        if (e == Ease::Spring || e == Ease::Linear || e == Ease::EaseInElastic || e == Ease::EaseInOutElastic) continue;
        auto rate = EasingEffects::GetEasingFunctionDerivative(e);
        ASSERT_TRUE(rate) << int(e);
        // The points keep clear of 0.5 and of the bounce joins, where the slope jumps and a
        // difference taken across the join would mix both sides.
        for (float t : {0.1f, 0.3f, 0.45f, 0.6f, 0.8f, 0.9f}) {
            double slope = (curve.f(t + h) - curve.f(t - h)) / (2 * h);
            // EaseInQuad at 0.3 has slope 0.6, giving -5 * 0.6 = -3. EaseInOutQuad has slope 1.2
            // there and a share of 0.5, so it gives -3 as well. EaseInOutSine is a single formula
            // without a doubled t and keeps a share of 1.
            double expected = curve.rateScale * (kEnd - kStart) * slope;
            if (std::isnan(expected)) continue;
            EXPECT_NEAR(rate(kStart, kEnd, t), expected, 1e-3 * std::max(1.0, std::fabs(expected)))
                << "ease " << int(e) << " t " << t;
        }
    }
}

TEST(EasingEffects, CompanionsWithTheirOwnDefinitions) {
    const double d = kEnd - kStart, ln2 = 0.6931472;
    // The rate stays at end - start, here -5, even outside 0 to 1 where Linear itself is clamped
    // and flat.
    for (float t : {-0.5f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_FLOAT_EQ(EasingEffects::LinearD(kStart, kEnd, t), float(d));
    // The in companion is the out companion read backwards, with t replaced by 1 - t.
    for (float t : {0.2f, 0.7f})
        EXPECT_FLOAT_EQ(EasingEffects::EaseInElasticD(kStart, kEnd, t),
                        EasingEffects::EaseOutElasticD(kStart, kEnd, 1 - t));
    // This companion takes t without doubling it and changes formula at t = 1, so 0.3 and 0.8 test
    // one branch and 1.3 the other.
    for (double t : {0.3, 0.8, 1.3}) {
        double a = t - 1, th = 2 * kPi * (a - 0.075) / 0.3, p = std::pow(2, 10 * a);
        double expected = t < 1 ? -5 * ln2 * d * p * std::sin(th) - (kPi / 0.3) * d * p * std::cos(th)
                                : (kPi / 0.3) * d * std::cos(th) / p - 5 * ln2 * d * std::sin(th) / p;
        EXPECT_NEAR(EasingEffects::EaseInOutElasticD(kStart, kEnd, float(t)), expected, Tolerance(expected)) << t;
    }
    // Values outside 0 to 1 are clamped as in the curve. For 1.4, c is 1 and q is 0, which leaves
    // d - 6 * d / 5 = -0.2 * d = 1, so the rate does not drop to zero past the end.
    for (double t : {-0.2, 0.2, 0.5, 0.9, 1.4}) {
        double c = Clamp01(t), q = 1 - c, th = kPi * c * (2.5 * c * c * c + 0.2);
        double expected =
            d * (1 + 6 * q / 5) *
                (-2.2 * std::pow(q, 1.2) * std::sin(th) +
                 std::pow(q, 2.2) * (kPi * (2.5 * c * c * c + 0.2) + 7.5 * kPi * c * c * c) * std::cos(th) + 1) -
            6 * d * (std::pow(q, 2.2) * std::sin(th) + c / 5);
        EXPECT_NEAR(EasingEffects::SpringD(kStart, kEnd, float(t)), expected, Tolerance(expected)) << t;
    }
    EXPECT_FLOAT_EQ(EasingEffects::NaturalLogOf2, 0.6931472f);
}

TEST(EasingEffects, ListedValues) {
    EXPECT_NEAR(EasingEffects::EaseInBack(0, 1, 0.5f), -0.0876975f, 1e-6);
    EXPECT_FLOAT_EQ(EasingEffects::EaseOutBounce(0, 1, 0.5f), 0.765625f);
    EXPECT_FLOAT_EQ(EasingEffects::EaseInOutBounce(0, 1, 0.5f), 0.5f);
    // The exponential curves do not touch their ends: 2^-10 is left over at the start here and
    // missing at the end of EaseOutExpo.
    EXPECT_FLOAT_EQ(EasingEffects::EaseInExpo(0, 1, 0), 0.0009765625f);
    EXPECT_FLOAT_EQ(EasingEffects::EaseOutExpo(0, 1, 1), 0.9990234375f);
    EXPECT_FLOAT_EQ(EasingEffects::EaseInOutExpo(0, 1, 0), 0.00048828125f);
    EXPECT_FLOAT_EQ(EasingEffects::EaseInOutExpo(0, 1, 1), 0.99951171875f);
    // Linear clamps t, but the quadratic carries on past the end: 10 * 1.5^2 = 22.5.
    EXPECT_FLOAT_EQ(EasingEffects::Linear(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(EasingEffects::Linear(0, 10, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(EasingEffects::EaseInQuad(0, 10, 1.5f), 22.5f);
    // Compared exactly, because the elastic curves return the start or end value itself at t = 0
    // and t = 1.
    EXPECT_EQ(EasingEffects::EaseInElastic(3, 7, 0), 3.0f);
    EXPECT_EQ(EasingEffects::EaseInElastic(3, 7, 1), 7.0f);
    EXPECT_EQ(EasingEffects::EaseOutElastic(3, 7, 0), 3.0f);
    EXPECT_EQ(EasingEffects::EaseInOutElastic(3, 7, 1), 7.0f);
    EXPECT_TRUE(std::isnan(EasingEffects::EaseInCirc(0, 1, 1.5f)));
    // The spring overshoots before it settles.
    EXPECT_GT(EasingEffects::Spring(0, 1, 0.6f), 1.08f);
    EXPECT_FLOAT_EQ(EasingEffects::Spring(0, 1, 1.0f), 1.0f);
}

// The arcs meet at 1/2.75, 2/2.75 and 2.5/2.75 (the last compared in double precision): the
// float just below a boundary stays on the earlier arc, the float at it moves on.
TEST(EasingEffects, BounceArcBoundaries) {
    // A join with the offset and lift of the arc just before it and of the arc that begins at it.
    struct Arc {
        double boundary;
        float offsetBelow, liftBelow, offsetAt, liftAt;
    };
    for (const Arc& arc :
         {Arc{1 / 2.75, 0.0f, 0.0f, 0.54545456f, 0.75f}, Arc{2 / 2.75, 0.54545456f, 0.75f, 0.8181818f, 0.9375f},
          Arc{2.5 / 2.75, 0.8181818f, 0.9375f, 0.95454544f, 0.984375f}}) {
        float at = float(arc.boundary);
        // Converting to float may round below the boundary. Stepping up once makes at the smallest
        // float not below it, and the next one down is then surely on the earlier arc.
        if (double(at) < arc.boundary) at = std::nextafter(at, 1.0f);
        float below = std::nextafter(at, 0.0f);
        EXPECT_FLOAT_EQ(EasingEffects::EaseOutBounce(0, 1, below),
                        7.5625f * (below - arc.offsetBelow) * (below - arc.offsetBelow) + arc.liftBelow);
        EXPECT_FLOAT_EQ(EasingEffects::EaseOutBounce(0, 1, at),
                        7.5625f * (at - arc.offsetAt) * (at - arc.offsetAt) + arc.liftAt);
        // Neighbouring arcs have nearly the same height at a join, so the slope tells them apart
        // better: at 1/2.75 it goes from about 5.5 to about -2.75.
        EXPECT_FLOAT_EQ(EasingEffects::EaseOutBounceD(0, 1, at), 2 * 7.5625f * (at - arc.offsetAt));
    }
}

TEST(EasingEffects, LookUps) {
    // The table's values run from 0 to 31, so 32 and -1 are the nearest misses on either side. An
    // unknown value gives an empty function, which tests as false and must not be called.
    EXPECT_FALSE(EasingEffects::GetEasingFunction(Ease(32)));
    EXPECT_FALSE(EasingEffects::GetEasingFunctionDerivative(Ease(32)));
    EXPECT_FALSE(EasingEffects::GetEasingFunction(Ease(-1)));
    // Fixes the number 26 to EaseInBack, so reordering the enum fails here. The results are
    // compared exactly because both calls should reach the same function.
    auto back = EasingEffects::GetEasingFunction(Ease(26));
    ASSERT_TRUE(back);
    EXPECT_EQ(back(1, 4, 0.3f), EasingEffects::EaseInBack(1, 4, 0.3f));
    auto backRate = EasingEffects::GetEasingFunctionDerivative(Ease::EaseInBack);
    ASSERT_TRUE(backRate);
    EXPECT_EQ(backRate(1, 4, 0.3f), EasingEffects::EaseInBackD(1, 4, 0.3f));
}
