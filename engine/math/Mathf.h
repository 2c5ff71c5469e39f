/*
 * Clamps, blends, wraps and steps single floats. The angle functions build on one another: Repeat
 * wraps a value, DeltaAngle uses it to find the short way round, and LerpAngle and
 * MoveTowardsAngle add that difference to the start. Sin, Cos and Atan2 work in radians, so
 * degrees go through Deg2Rad and Rad2Deg.
 */
#pragma once
// Scalar helpers with the game's conventions: angles in degrees.
#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the spacing of floats near 1.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = INFINITY;

inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// Sign of zero is 1, as the game's maths expects.
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
inline float Abs(float v) {
    return std::fabs(v);
}
inline float Min(float a, float b) {
    return a < b ? a : b;
}
inline float Max(float a, float b) {
    return a > b ? a : b;
}
inline float Sqrt(float v) {
    return std::sqrt(v);
}
inline float Pow(float a, float b) {
    return std::pow(a, b);
}
inline float Sin(float r) {
    return std::sin(r);
}
inline float Cos(float r) {
    return std::cos(r);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}
inline int RoundToInt(float v) {
    return int(std::nearbyint(v));
}  // halves go to even
inline int FloorToInt(float v) {
    return int(std::floor(v));
}
inline int CeilToInt(float v) {
    return int(std::ceil(v));
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger input: near 1000 it is about 0.001. Close to zero the
    // Epsilon term takes over, so two zeros still pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// t wrapped into [0, length).
inline float Repeat(float t, float length) {
    // floor rounds negative quotients down, so Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // trims rounding error.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // PingPong(5, 3) gives 3 - |5 - 3| = 1, on the way back down.
    return length - std::fabs(t - length);
}
// Shortest difference between two angles, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrap gives 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    // Within reach the target is returned as given. Otherwise the result is not wrapped: 350
    // towards 10 by 15 gives 365.
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Critically damped spring towards target; velocity is kept by the caller.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

}  // namespace engine::Mathf
