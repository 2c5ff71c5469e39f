/*
 * Stores an axis-aligned box as centre and half size and derives its corners on demand. Growing
 * the box goes through those corners and back by SetMinMax; the tests compare centre offsets with
 * half sizes on each axis, so touching counts.
 */
#pragma once
// An axis-aligned box given by its centre and half size.
#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // `lo` must not exceed `hi` on any axis: a negative extent makes Contains fail for every
    // point.
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // A default box is a point at the origin, which stays inside: adding (4,0,0) gives centre
    // (2,0,0), extents (2,0,0).
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) { SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
    bool Contains(const Vector3& p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& b) const {
        Vector3 d = glm::abs(b.center - center);
        Vector3 r = extents + b.extents;
        return d.x <= r.x && d.y <= r.y && d.z <= r.z;
    }
    // The box that holds this one after `m` (a world matrix) moves it.
    Bounds Transformed(const Matrix4& m) const {
        Vector3 c = Vector3(m * Vector4(center, 1.0f));
        // Absolute matrix entries add up each axis's reach: half size 0.5 yawed 45 degrees reaches
        // 0.707 in x.
        Vector3 e{0.0f};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
        Bounds out;
        out.center = c;
        out.extents = e;
        return out;
    }
};

}  // namespace engine
