#pragma once
// A curve from time to value through keys, each with its in and out slopes (cubic Hermite
// between neighbouring keys). Before the first key it holds the first value, after the last
// the last one.
#include <vector>

namespace game {

class AnimationCurve {
public:
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // An empty curve reads 0.
    float Evaluate(float time) const;
};

}  // namespace game
