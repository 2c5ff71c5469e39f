#pragma once
// Pivots sorted into square cells on the ground, so that "which pivots stand within r of this
// place" looks at the few cells round it instead of at every pivot: a district of 300 x 300
// tiles has 90,000 pieces, and finding each piece's neighbours by walking them all took minutes.
// The answers are exactly those of a walk of the whole list (engine::Vec3::Distance, strictly
// less than r), in list order. A pivot too far out for a cell, or not finite, is kept aside and
// looked at by every query.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"

namespace game {

class PivotGrid {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    PivotGrid(std::vector<engine::Vector3> pivots, float cellSize);

    // The indices of the pivots less than `radius` from `at`, in increasing order.
    std::vector<size_t> Within(const engine::Vector3& at, float radius) const;
    // The lowest of those, or npos.
    size_t FirstWithin(const engine::Vector3& at, float radius) const;

    size_t size() const { return pivots_.size(); }

private:
    static bool CellOf(double x, double z, double cell, int64_t& cx, int64_t& cz);
    static uint64_t Key(int64_t cx, int64_t cz);

    std::vector<engine::Vector3> pivots_;
    double cell_;
    std::unordered_map<uint64_t, std::vector<size_t>> cells_;
    std::vector<size_t> aside_;  // pivots no cell holds
};

}  // namespace game
