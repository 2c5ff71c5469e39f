#pragma once
// Ease curves of the tween library: each maps normalised time 0..1 to progress (0 at 0, 1 at 1;
// the Back and Elastic kinds overshoot in between). The library's default is OutQuad.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {
// Progress at normalised time t (t is clamped to 0..1; the ends are exact).
float Evaluate(Ease ease, float t);
// The curve's own formula at any t, unclamped: outside 0..1 the polynomial, sine, exponential
// and back curves carry on, the circular ones give NaN where their root has none, the bounce
// runs on along its first and last arcs; only the elastic kinds are exact at 0 and at 1.
float Shape(Ease ease, float t);
}  // namespace Easing

}  // namespace engine
