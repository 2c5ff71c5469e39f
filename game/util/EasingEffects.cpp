/*
 * Eases a number from start to end along a chosen curve, and holds formulas for the curves' slopes
 * in the functions ending in D. The value curves go through Along, which scales a shape of the
 * tween library, except Linear, Spring and EaseInOutElastic. The slope formulas are written out
 * here, so they do not follow if a tween shape changes. Two lookups turn an Ease into a value
 * function or a slope function. Nothing keeps state between calls, and only Spring and SpringD
 * clamp value in this code.
 */
#include "game/util/EasingEffects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/Ease.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;         // overshoot of the back curves
constexpr float kBackPlus = 2.70158f;     // overshoot + 1
constexpr float kBackInOut = 2.5949094f;  // overshoot scaled by 1.525
constexpr float kBackInOutPlus = 3.5949094f;
// This is 2.75 squared, so the first arc, kBounce * t * t, reaches exactly 1 at t = 1 / 2.75,
// where the second arc takes over.
constexpr float kBounce = 7.5625f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPhase = 0.075f;  // a quarter of the period

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// The elastic curves only special-case exact end points.
bool IsZero(float x) {
    // denorm_min is the smallest positive float, so only 0 itself passes; even 1e-30 goes on to
    // the full formula.
    return std::fabs(x) < std::numeric_limits<float>::denorm_min();
}

float ElasticAngle(float t) {
    // The phase makes the angle -pi/2 at t = 0, where the sine is -1. At t = 0.075 the angle is 0,
    // and at 0.15 it is pi/2.
    return 2.0f * kPi * (t - kElasticPhase) / kElasticPeriod;
}

// The four parabolic arcs of the bounce, and the offset of the arc a time falls in.
float BounceOffset(float t, float& lift) {
    // The arcs end at about 0.364, 0.727 and 0.909, and the last one runs on from there. Each
    // offset is the time of its arc's lowest point, and lift is the height there: the second arc
    // dips to 0.75 at about 0.545.
    if (t < 1.0f / 2.75f) {
        lift = 0.0f;
        return 0.0f;
    }
    if (t < 2.0f / 2.75f) {
        lift = 0.75f;
        return 0.54545456f;
    }
    if (double(t) < 2.5 / 2.75) {
        lift = 0.9375f;
        return 0.8181818f;
    }
    lift = 0.984375f;
    return 0.95454544f;
}

// The curves the tweens share: start + (end - start) x the tween library's shape at value.
float Along(float start, float end, engine::Ease shape, float value) {
    // The shape is a fraction of the span, so from 10 to 20 a shape of 0.25 gives 12.5. It is not
    // clamped here, and a shape below 0 or above 1 leads outside start and end. An end smaller
    // than start works too, as the span is then negative.
    return start + (end - start) * engine::Easing::Shape(shape, value);
}

}  // namespace

float EasingEffects::EaseInQuad(float start, float end, float value) {
    return Along(start, end, engine::Ease::InQuad, value);
}
float EasingEffects::EaseOutQuad(float start, float end, float value) {
    return Along(start, end, engine::Ease::OutQuad, value);
}
float EasingEffects::EaseInOutQuad(float start, float end, float value) {
    return Along(start, end, engine::Ease::InOutQuad, value);
}
float EasingEffects::EaseInCubic(float start, float end, float value) {
    return Along(start, end, engine::Ease::InCubic, value);
}
float EasingEffects::EaseOutCubic(float start, float end, float value) {
    return Along(start, end, engine::Ease::OutCubic, value);
}
float EasingEffects::EaseInOutCubic(float start, float end, float value) {
    return Along(start, end, engine::Ease::InOutCubic, value);
}
float EasingEffects::EaseInQuart(float start, float end, float value) {
    return Along(start, end, engine::Ease::InQuart, value);
}
float EasingEffects::EaseOutQuart(float start, float end, float value) {
    return Along(start, end, engine::Ease::OutQuart, value);
}
float EasingEffects::EaseInOutQuart(float start, float end, float value) {
    return Along(start, end, engine::Ease::InOutQuart, value);
}
float EasingEffects::EaseInQuint(float start, float end, float value) {
    return Along(start, end, engine::Ease::InQuint, value);
}
float EasingEffects::EaseOutQuint(float start, float end, float value) {
    return Along(start, end, engine::Ease::OutQuint, value);
}
float EasingEffects::EaseInOutQuint(float start, float end, float value) {
    return Along(start, end, engine::Ease::InOutQuint, value);
}
float EasingEffects::EaseInSine(float start, float end, float value) {
    return Along(start, end, engine::Ease::InSine, value);
}
float EasingEffects::EaseOutSine(float start, float end, float value) {
    return Along(start, end, engine::Ease::OutSine, value);
}
float EasingEffects::EaseInOutSine(float start, float end, float value) {
    return Along(start, end, engine::Ease::InOutSine, value);
}
float EasingEffects::EaseInExpo(float start, float end, float value) {
    return Along(start, end, engine::Ease::InExpo, value);
}
float EasingEffects::EaseOutExpo(float start, float end, float value) {
    return Along(start, end, engine::Ease::OutExpo, value);
}
float EasingEffects::EaseInOutExpo(float start, float end, float value) {
    return Along(start, end, engine::Ease::InOutExpo, value);
}
float EasingEffects::EaseInCirc(float start, float end, float value) {
    return Along(start, end, engine::Ease::InCirc, value);
}
float EasingEffects::EaseOutCirc(float start, float end, float value) {
    return Along(start, end, engine::Ease::OutCirc, value);
}
float EasingEffects::EaseInOutCirc(float start, float end, float value) {
    return Along(start, end, engine::Ease::InOutCirc, value);
}
float EasingEffects::Linear(float start, float end, float value) {
    return start + (end - start) * engine::Easing::Evaluate(engine::Ease::Linear, value);
}
// The spring and the in-out elastic are this library's own: the tweens have no spring, and
// their in-out elastic swings with a longer period than the one here (the in and out kinds').
float EasingEffects::Spring(float start, float end, float value) {
    // The clamp also keeps 1 - c from going negative, which pow with a fractional exponent would
    // turn into NaN.
    float c = Clamp01(value);
    // Both ends are exact: at c = 0 the sine and c are 0, so f is 0; at c = 1 the power is 0 and
    // the last factor 1, so f is 1. In between f can pass 1: at c = 0.5 it is already about 1.05.
    float f =
        (std::sin(c * kPi * (0.2f + 2.5f * c * c * c)) * std::pow(1.0f - c, 2.2f) + c) * (1.0f + 1.2f * (1.0f - c));
    return start + (end - start) * f;
}
float EasingEffects::EaseOutBounce(float start, float end, float value) {
    return Along(start, end, engine::Ease::OutBounce, value);
}
float EasingEffects::EaseInBounce(float start, float end, float value) {
    return Along(start, end, engine::Ease::InBounce, value);
}
float EasingEffects::EaseInOutBounce(float start, float end, float value) {
    return Along(start, end, engine::Ease::InOutBounce, value);
}
// The result first moves away from end, behind start, before it heads for the target, so the
// receiver must accept values outside the range.
float EasingEffects::EaseInBack(float start, float end, float value) {
    return Along(start, end, engine::Ease::InBack, value);
}
// Passes end and then comes back to it, so the result is for a while outside the range.
float EasingEffects::EaseOutBack(float start, float end, float value) {
    return Along(start, end, engine::Ease::OutBack, value);
}
float EasingEffects::EaseInOutBack(float start, float end, float value) {
    return Along(start, end, engine::Ease::InOutBack, value);
}
float EasingEffects::EaseInElastic(float start, float end, float value) {
    return Along(start, end, engine::Ease::InElastic, value);
}
float EasingEffects::EaseOutElastic(float start, float end, float value) {
    return Along(start, end, engine::Ease::OutElastic, value);
}
float EasingEffects::EaseInOutElastic(float start, float end, float value) {
    // From here on end holds the distance, not the target, which is why the finish below is start
    // + end.
    end -= start;
    // At the two ends the formulas leave a remainder of less than a thousandth of the distance, so
    // exact 0 and 1 are answered directly.
    if (IsZero(value)) return start;
    float u = value * 2.0f;
    if (IsZero(u - 2.0f)) return start + end;
    float a = u - 1.0f;
    // The swing grows up to the middle and dies away after it. At value 0.5, a is 0 and the sine
    // is -1, so both forms give start plus half the distance and the halves join without a jump.
    if (u < 1.0f) return -0.5f * (end * std::pow(2.0f, 10.0f * a) * std::sin(ElasticAngle(a))) + start;
    return end * std::pow(2.0f, -10.0f * a) * std::sin(ElasticAngle(a)) * 0.5f + end + start;
}

// --- rates of change ---

float EasingEffects::EaseInQuadD(float start, float end, float value) {
    // Grows evenly from 0: between 0 and 10 it is 10 at value 0.5 and 20 at value 1.
    return 2.0f * (end - start) * value;
}
float EasingEffects::EaseOutQuadD(float start, float end, float value) {
    end -= start;
    // The two terms add up to end * (2 - 2 * value), with end already the distance. For a distance
    // of 10, value 0.25 gives 15, and value 1 gives 0.
    return -end * value - end * (value - 2.0f);
}
float EasingEffects::EaseInOutQuadD(float start, float end, float value) {
    end -= start;
    // u runs from 0 to 2 so that each half of the curve has a unit length of its own. At u = 1
    // both forms give end, so the two halves meet.
    float u = value * 2.0f;
    if (u < 1.0f) return end * u;
    return end * (2.0f - u);
}
float EasingEffects::EaseInCubicD(float start, float end, float value) {
    return 3.0f * (end - start) * value * value;
}
float EasingEffects::EaseOutCubicD(float start, float end, float value) {
    float w = value - 1.0f;
    // w is the distance to the finish, from -1 up to 0. Squaring removes its sign: from 0 to 10,
    // value 0.5 gives 30 * 0.25 = 7.5.
    return 3.0f * (end - start) * w * w;
}
float EasingEffects::EaseInOutCubicD(float start, float end, float value) {
    end -= start;
    float u = value * 2.0f;
    if (u < 1.0f) return 1.5f * end * u * u;
    // Measured back from the finish, so w is -1 at the middle and 0 at the end. Both halves give
    // 1.5 * end at the middle.
    float w = u - 2.0f;
    return 1.5f * end * w * w;
}
float EasingEffects::EaseInQuartD(float start, float end, float value) {
    return 4.0f * (end - start) * value * value * value;
}
float EasingEffects::EaseOutQuartD(float start, float end, float value) {
    float w = value - 1.0f;
    // The cube of w is negative before the finish, and the leading minus turns the result positive
    // again: from 0 to 10, value 0.5 gives -40 * -0.125 = 5.
    return -4.0f * (end - start) * w * w * w;
}
float EasingEffects::EaseInOutQuartD(float start, float end, float value) {
    end -= start;
    float u = value * 2.0f;
    if (u < 1.0f) return 2.0f * end * u * u * u;
    float w = u - 2.0f;
    // The odd power needs the minus here as well; at the middle w is -1 and both halves give 2 *
    // end.
    return -2.0f * end * w * w * w;
}
float EasingEffects::EaseInQuintD(float start, float end, float value) {
    return 5.0f * (end - start) * value * value * value * value;
}
float EasingEffects::EaseOutQuintD(float start, float end, float value) {
    float w = value - 1.0f;
    // An even power of w is never negative, so unlike the quartic this one takes no minus.
    return 5.0f * (end - start) * w * w * w * w;
}
float EasingEffects::EaseInOutQuintD(float start, float end, float value) {
    end -= start;
    float u = value * 2.0f;
    if (u < 1.0f) return 2.5f * end * u * u * u * u;
    float w = u - 2.0f;
    // At the middle w is -1, and this matches the first half's 2.5 * end.
    return 2.5f * end * w * w * w * w;
}
float EasingEffects::EaseInSineD(float start, float end, float value) {
    // Starts at 0 and rises to pi/2, about 1.57, times the distance at value 1; the cosine in
    // EaseOutSineD runs the other way.
    return (end - start) * 0.5f * kPi * std::sin(0.5f * kPi * value);
}
float EasingEffects::EaseOutSineD(float start, float end, float value) {
    return (end - start) * 0.5f * kPi * std::cos(0.5f * kPi * value);
}
float EasingEffects::EaseInOutSineD(float start, float end, float value) {
    // Zero at both ends and largest at value 0.5, where the sine is 1, so one formula covers both
    // halves.
    return (end - start) * 0.5f * kPi * std::sin(kPi * value);
}
float EasingEffects::EaseInExpoD(float start, float end, float value) {
    // The factor 10 * ln 2, about 6.93, comes from differentiating 2 to the power 10 * value. At
    // value 0 the result is small but not 0: about 0.0068 times the distance.
    return (end - start) * (10.0f * NaturalLogOf2) * std::pow(2.0f, 10.0f * (value - 1.0f));
}
float EasingEffects::EaseOutExpoD(float start, float end, float value) {
    return (end - start) * (10.0f * NaturalLogOf2) * std::pow(2.0f, -10.0f * value);
}
float EasingEffects::EaseInOutExpoD(float start, float end, float value) {
    end -= start;
    float u = value * 2.0f;
    // The exponent climbs to 0 at the middle and falls again in the line below, so both halves
    // give end * 5 * ln 2 at u = 1.
    if (u < 1.0f) return end * (5.0f * NaturalLogOf2) * std::pow(2.0f, 10.0f * (u - 1.0f));
    return end * (5.0f * NaturalLogOf2) * std::pow(2.0f, -10.0f * (u - 1.0f));
}
float EasingEffects::EaseInCircD(float start, float end, float value) {
    // Needs value below 1: there the root reaches 0 and the quarter circle stands upright, so the
    // result is infinite for a nonzero distance. At value 0.6 it is 0.6 / 0.8 = 0.75 times the
    // distance.
    return (end - start) * value / std::sqrt(1.0f - value * value);
}
float EasingEffects::EaseOutCircD(float start, float end, float value) {
    // The steep end is at the start here: at value 0, w is -1 and the root is 0. w is negative on
    // the way, so the minus below makes the result follow the direction of travel.
    float w = value - 1.0f;
    return -(end - start) * w / std::sqrt(1.0f - w * w);
}
float EasingEffects::EaseInOutCircD(float start, float end, float value) {
    end -= start;
    float u = value * 2.0f;
    // The steep place is the middle, where u = 1 makes w = -1 and the root in the second form 0.
    // At value 0.3, u is 0.6 and the result 0.375 times the distance.
    if (u < 1.0f) return end * 0.5f * u / std::sqrt(1.0f - u * u);
    float w = u - 2.0f;
    return -end * 0.5f * w / std::sqrt(1.0f - w * w);
}
// A straight line has the same slope everywhere; the unnamed value stays in the signature so the
// lookup can return this like the other slope functions.
float EasingEffects::LinearD(float start, float end, float) {
    return end - start;
}
float EasingEffects::SpringD(float start, float end, float value) {
    float d = end - start;
    float c = Clamp01(value);
    // c is clamped, so q lies between 0 and 1 and the fractional powers below stay real numbers.
    float q = 1.0f - c;
    float c3 = c * c * c;
    // The same angle as the one inside Spring's sine, so a change to either has to be made in
    // both.
    float theta = kPi * c * (2.5f * c3 + 0.2f);
    return d * (1.0f + 6.0f * q / 5.0f) *
               (-2.2f * std::pow(q, 1.2f) * std::sin(theta) +
                std::pow(q, 2.2f) * (kPi * (2.5f * c3 + 0.2f) + 7.5f * kPi * c3) * std::cos(theta) + 1.0f) -
           6.0f * d * (std::pow(q, 2.2f) * std::sin(theta) + c / 5.0f);
}
float EasingEffects::EaseOutBounceD(float start, float end, float value) {
    float lift = 0.0f;
    float offset = BounceOffset(value, lift);
    // Lift is constant within an arc and drops out of the slope. At value 0.6 the offset is about
    // 0.545, giving 0.825 times the distance; at 0.4, before the arc's lowest point, it is -2.2.
    // Where arcs meet the slope jumps, from 5.5 to -2.75 at 1 / 2.75.
    return 2.0f * kBounce * (end - start) * (value - offset);
}
float EasingEffects::EaseInBounceD(float start, float end, float value) {
    // The curve in is the curve out turned round both ways, so its slope at value is the other's
    // at 1 - value: 0.4 here reads 0.6 there.
    return EaseOutBounceD(0.0f, end - start, 1.0f - value);
}
float EasingEffects::EaseInOutBounceD(float start, float end, float value) {
    end -= start;
    // Each half plays a whole bounce: value 0.25 reads the bounce in at 0.5, and value 0.75 the
    // bounce out at 0.5.
    if (value < 0.5f) return EaseInBounceD(0.0f, end, value * 2.0f) * 0.5f;
    return EaseOutBounceD(0.0f, end, value * 2.0f - 1.0f) * 0.5f;
}
float EasingEffects::EaseInBackD(float start, float end, float value) {
    // Negative below about 0.42 for a positive distance, while the curve backs away from end; at
    // value 1 it is about 4.7 times the distance.
    return (end - start) * (3.0f * kBackPlus * value * value - 2.0f * kBack * value);
}
float EasingEffects::EaseOutBackD(float start, float end, float value) {
    float w = value - 1.0f;
    // The mirror of EaseInBackD: the sign turns negative above about 0.58, while the curve returns
    // from its overshoot.
    return (end - start) * (3.0f * kBackPlus * w * w + 2.0f * kBack * w);
}
float EasingEffects::EaseInOutBackD(float start, float end, float value) {
    end -= start;
    float u = value * 2.0f;
    // Uses the larger in-out overshoot. The sign is against the travel until u is about 0.48,
    // which is value 0.24.
    if (u < 1.0f) return 0.5f * end * (3.0f * kBackInOutPlus * u * u - 2.0f * kBackInOut * u);
    float w = u - 2.0f;
    // The plus before the second term goes with w being negative; at the middle both halves come
    // to about 2.8 times the distance.
    return 0.5f * end * (3.0f * kBackInOutPlus * w * w + 2.0f * kBackInOut * w);
}
float EasingEffects::EaseInElasticD(float start, float end, float value) {
    // Takes the slope at the mirrored time. Start and end keep their order, because turning the
    // curve round both ways leaves the slope's sign alone.
    return EaseOutElasticD(start, end, 1.0f - value);
}
float EasingEffects::EaseOutElasticD(float start, float end, float value) {
    float d = end - start;
    float theta = ElasticAngle(value);
    // The 1 in the exponent doubles p, which is why the next line has pi / period and 5 * ln 2
    // instead of twice those. Its first term comes from the swing, the second from the decay.
    float p = std::pow(2.0f, 1.0f - 10.0f * value);
    return d * (kPi / kElasticPeriod) * p * std::cos(theta) - (5.0f * NaturalLogOf2) * d * p * std::sin(theta);
}
float EasingEffects::EaseInOutElasticD(float start, float end, float value) {
    float d = end - start;
    float a = value - 1.0f;
    float theta = ElasticAngle(a);
    float p = std::pow(2.0f, 10.0f * a);
    if (value < 1.0f)
        return -(5.0f * NaturalLogOf2) * d * p * std::sin(theta) - (kPi / kElasticPeriod) * d * p * std::cos(theta);
    return (kPi / kElasticPeriod) * d * std::cos(theta) / p - (5.0f * NaturalLogOf2) * d * std::sin(theta) / p;
}

// Hands back the function itself, so a caller can choose a curve once and call it repeatedly. A
// new Ease needs a case here and in GetEasingFunctionDerivative.
EasingEffects::Function EasingEffects::GetEasingFunction(Ease easingFunction) {
    switch (easingFunction) {
        case Ease::EaseInQuad:
            return EaseInQuad;
        case Ease::EaseOutQuad:
            return EaseOutQuad;
        case Ease::EaseInOutQuad:
            return EaseInOutQuad;
        case Ease::EaseInCubic:
            return EaseInCubic;
        case Ease::EaseOutCubic:
            return EaseOutCubic;
        case Ease::EaseInOutCubic:
            return EaseInOutCubic;
        case Ease::EaseInQuart:
            return EaseInQuart;
        case Ease::EaseOutQuart:
            return EaseOutQuart;
        case Ease::EaseInOutQuart:
            return EaseInOutQuart;
        case Ease::EaseInQuint:
            return EaseInQuint;
        case Ease::EaseOutQuint:
            return EaseOutQuint;
        case Ease::EaseInOutQuint:
            return EaseInOutQuint;
        case Ease::EaseInSine:
            return EaseInSine;
        case Ease::EaseOutSine:
            return EaseOutSine;
        case Ease::EaseInOutSine:
            return EaseInOutSine;
        case Ease::EaseInExpo:
            return EaseInExpo;
        case Ease::EaseOutExpo:
            return EaseOutExpo;
        case Ease::EaseInOutExpo:
            return EaseInOutExpo;
        case Ease::EaseInCirc:
            return EaseInCirc;
        case Ease::EaseOutCirc:
            return EaseOutCirc;
        case Ease::EaseInOutCirc:
            return EaseInOutCirc;
        case Ease::Linear:
            return Linear;
        case Ease::Spring:
            return Spring;
        case Ease::EaseInBounce:
            return EaseInBounce;
        case Ease::EaseOutBounce:
            return EaseOutBounce;
        case Ease::EaseInOutBounce:
            return EaseInOutBounce;
        case Ease::EaseInBack:
            return EaseInBack;
        case Ease::EaseOutBack:
            return EaseOutBack;
        case Ease::EaseInOutBack:
            return EaseInOutBack;
        case Ease::EaseInElastic:
            return EaseInElastic;
        case Ease::EaseOutElastic:
            return EaseOutElastic;
        case Ease::EaseInOutElastic:
            return EaseInOutElastic;
    }
    // Reached by a number cast to Ease that matches no case. The Function returned is empty, so a
    // caller that takes such numbers must test it before calling.
    return {};
}

// Follows the same cases as GetEasingFunction, so one Ease gives a curve and its D function; a
// case pointing at another curve would pair a value with a foreign slope.
EasingEffects::Function EasingEffects::GetEasingFunctionDerivative(Ease easingFunction) {
    switch (easingFunction) {
        case Ease::EaseInQuad:
            return EaseInQuadD;
        case Ease::EaseOutQuad:
            return EaseOutQuadD;
        case Ease::EaseInOutQuad:
            return EaseInOutQuadD;
        case Ease::EaseInCubic:
            return EaseInCubicD;
        case Ease::EaseOutCubic:
            return EaseOutCubicD;
        case Ease::EaseInOutCubic:
            return EaseInOutCubicD;
        case Ease::EaseInQuart:
            return EaseInQuartD;
        case Ease::EaseOutQuart:
            return EaseOutQuartD;
        case Ease::EaseInOutQuart:
            return EaseInOutQuartD;
        case Ease::EaseInQuint:
            return EaseInQuintD;
        case Ease::EaseOutQuint:
            return EaseOutQuintD;
        case Ease::EaseInOutQuint:
            return EaseInOutQuintD;
        case Ease::EaseInSine:
            return EaseInSineD;
        case Ease::EaseOutSine:
            return EaseOutSineD;
        case Ease::EaseInOutSine:
            return EaseInOutSineD;
        case Ease::EaseInExpo:
            return EaseInExpoD;
        case Ease::EaseOutExpo:
            return EaseOutExpoD;
        case Ease::EaseInOutExpo:
            return EaseInOutExpoD;
        case Ease::EaseInCirc:
            return EaseInCircD;
        case Ease::EaseOutCirc:
            return EaseOutCircD;
        case Ease::EaseInOutCirc:
            return EaseInOutCircD;
        case Ease::Linear:
            return LinearD;
        case Ease::Spring:
            return SpringD;
        case Ease::EaseInBounce:
            return EaseInBounceD;
        case Ease::EaseOutBounce:
            return EaseOutBounceD;
        case Ease::EaseInOutBounce:
            return EaseInOutBounceD;
        case Ease::EaseInBack:
            return EaseInBackD;
        case Ease::EaseOutBack:
            return EaseOutBackD;
        case Ease::EaseInOutBack:
            return EaseInOutBackD;
        case Ease::EaseInElastic:
            return EaseInElasticD;
        case Ease::EaseOutElastic:
            return EaseOutElasticD;
        case Ease::EaseInOutElastic:
            return EaseInOutElasticD;
    }
    // Empty for an unlisted number, as in GetEasingFunction.
    return {};
}

}  // namespace game
