/*
 * Maps normalised time to a position between two values, and to the speed of that motion. A caller
 * divides elapsed time by duration, passes the result as value and gets the eased position back;
 * it can call a curve directly or choose one at run time through Ease and the two lookups. The
 * curves and their derivatives share one signature, so either kind fits in a Function. The class
 * keeps no mutable data, so calls depend on no earlier call and need no set order.
 */
#pragma once
// The easing curves: polynomial, sine, exponential, circular, bounce, back and elastic, plus a
// linear and a spring curve. Each takes (start, end, value) with value the normalised time
// (0 at the start of the motion, 1 at its end) and returns start + (end - start) * f(value).
// Every curve has a companion with a trailing D that returns its rate of change. The shapes the
// tween library has too are its own (engine::Easing::Shape), unclamped, so they run on outside
// 0..1; Linear and Spring clamp the value.
#include <cstdint>
#include <functional>

namespace game {

class EasingEffects {
public:
    // Scoped on purpose: the enumerators have the same names as the static curve functions, and a
    // plain enum would put both into the class scope and clash.
    enum class Ease : int32_t {
        // Counting starts here and runs on implicitly, so inserting or reordering members
        // renumbers those after them; a number stored earlier would then select another curve.
        EaseInQuad = 0,
        EaseOutQuad,
        EaseInOutQuad,
        EaseInCubic,
        EaseOutCubic,
        EaseInOutCubic,
        EaseInQuart,
        EaseOutQuart,
        EaseInOutQuart,
        EaseInQuint,
        EaseOutQuint,
        EaseInOutQuint,
        EaseInSine,
        EaseOutSine,
        EaseInOutSine,
        EaseInExpo,
        EaseOutExpo,
        EaseInOutExpo,
        EaseInCirc,
        EaseOutCirc,
        EaseInOutCirc,
        // Linear is 21 and Spring 22, two members without In/Out/InOut variants. The groups of
        // three before them start at multiples of 3, but EaseInBounce is 23, so index arithmetic
        // by threes fails from here on.
        Linear,
        Spring,
        EaseInBounce,
        EaseOutBounce,
        EaseInOutBounce,
        EaseInBack,
        EaseOutBack,
        EaseInOutBack,
        EaseInElastic,
        EaseOutElastic,
        EaseInOutElastic,
    };

    // (start, end, value) -> float; empty for an unknown member.
    using Function = std::function<float(float, float, float)>;

    // The derivative of 2^x is 2^x * ln 2, so the rate of change of a power-of-two curve carries
    // this factor.
    static constexpr float NaturalLogOf2 = 0.6931472f;

    // Worked example for 10 to 20 at value 0.5: the square gives 0.25, so the result is 12.5; the
    // Out form mirrors it and gives 17.5.
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float start, float end, float value);
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float start, float end, float value);
    // Because value is clamped, 10 to 20 at value 1.5 stays at 20 instead of running on to 25.
    static float Linear(float start, float end, float value);
    static float Spring(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    // Back curves leave the start..end range even for values inside 0..1, so a result used as an
    // index or a share needs its own clamp.
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);

    // The rate is per unit of normalised time, not per second. For 10 to 20 at value 0.5 it is 10
    // * 2 * 0.5 = 10; over a two-second motion, divide by the duration to get 5 per second.
    static float EaseInQuadD(float start, float end, float value);
    static float EaseOutQuadD(float start, float end, float value);
    static float EaseInOutQuadD(float start, float end, float value);
    static float EaseInCubicD(float start, float end, float value);
    static float EaseOutCubicD(float start, float end, float value);
    static float EaseInOutCubicD(float start, float end, float value);
    static float EaseInQuartD(float start, float end, float value);
    static float EaseOutQuartD(float start, float end, float value);
    static float EaseInOutQuartD(float start, float end, float value);
    static float EaseInQuintD(float start, float end, float value);
    static float EaseOutQuintD(float start, float end, float value);
    static float EaseInOutQuintD(float start, float end, float value);
    static float EaseInSineD(float start, float end, float value);
    static float EaseOutSineD(float start, float end, float value);
    static float EaseInOutSineD(float start, float end, float value);
    static float EaseInExpoD(float start, float end, float value);
    static float EaseOutExpoD(float start, float end, float value);
    static float EaseInOutExpoD(float start, float end, float value);
    static float EaseInCircD(float start, float end, float value);
    static float EaseOutCircD(float start, float end, float value);
    static float EaseInOutCircD(float start, float end, float value);
    // Within 0..1 the slope is constant at end - start, for example 10 for 10 to 20.
    static float LinearD(float start, float end, float value);
    static float SpringD(float start, float end, float value);
    static float EaseInBounceD(float start, float end, float value);
    // The slope flips sign abruptly at each bounce, so a speed taken from it jumps there.
    static float EaseOutBounceD(float start, float end, float value);
    static float EaseInOutBounceD(float start, float end, float value);
    static float EaseInBackD(float start, float end, float value);
    static float EaseOutBackD(float start, float end, float value);
    static float EaseInOutBackD(float start, float end, float value);
    static float EaseInElasticD(float start, float end, float value);
    static float EaseOutElasticD(float start, float end, float value);
    static float EaseInOutElasticD(float start, float end, float value);

    // Test the result before calling it: invoking an empty std::function throws
    // std::bad_function_call. A cast integer outside 0..31 is such an unknown member.
    static Function GetEasingFunction(Ease easingFunction);
    // Takes the same Ease as GetEasingFunction, so passing one value to both yields a position and
    // its matching rate.
    static Function GetEasingFunctionDerivative(Ease easingFunction);
};

}  // namespace game
