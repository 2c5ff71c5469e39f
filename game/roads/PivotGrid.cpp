#include "game/roads/PivotGrid.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Cells are counted with 31 bits each way; a city ends long before (2^30 cells of 16 m).
constexpr int64_t kMostCell = int64_t(1) << 30;

}  // namespace

PivotGrid::PivotGrid(std::vector<engine::Vector3> pivots, float cellSize)
    : pivots_(std::move(pivots)), cell_(cellSize > 0.0f && std::isfinite(cellSize) ? double(cellSize) : 1.0) {
    cells_.reserve(pivots_.size());
    for (size_t i = 0; i < pivots_.size(); ++i) {
        int64_t cx = 0, cz = 0;
        if (CellOf(pivots_[i].x, pivots_[i].z, cell_, cx, cz))
            cells_[Key(cx, cz)].push_back(i);
        else
            aside_.push_back(i);
    }
}

bool PivotGrid::CellOf(double x, double z, double cell, int64_t& cx, int64_t& cz) {
    const double fx = std::floor(x / cell), fz = std::floor(z / cell);
    if (!(std::fabs(fx) < double(kMostCell)) || !(std::fabs(fz) < double(kMostCell))) return false;
    cx = int64_t(fx);
    cz = int64_t(fz);
    return true;
}

uint64_t PivotGrid::Key(int64_t cx, int64_t cz) {
    return (uint64_t(cx + kMostCell) << 32) | uint64_t(cz + kMostCell);
}

std::vector<size_t> PivotGrid::Within(const engine::Vector3& at, float radius) const {
    std::vector<size_t> out;
    auto offer = [&](size_t i) {
        if (engine::Vec3::Distance(pivots_[i], at) < radius) out.push_back(i);
    };
    // The cells the square round `at` touches, clipped to the cells there are. The square is a
    // little wider than the radius, so a pivot the float distance rounds to just inside is met.
    const double r = double(radius) * 1.001 + 0.01;
    const double lowX = std::floor((double(at.x) - r) / cell_), highX = std::floor((double(at.x) + r) / cell_);
    const double lowZ = std::floor((double(at.z) - r) / cell_), highZ = std::floor((double(at.z) + r) / cell_);
    const double most = double(kMostCell - 1);
    const double x0 = std::max(lowX, -most), x1 = std::min(highX, most);
    const double z0 = std::max(lowZ, -most), z1 = std::min(highZ, most);
    if (!(x0 <= x1 && z0 <= z1)) {
        // Nowhere near a cell (or not a place at all): only the pivots aside can be near.
    } else if ((x1 - x0 + 1.0) * (z1 - z0 + 1.0) > double(pivots_.size())) {
        // A radius wider than the city: the whole list is the shorter walk.
        for (size_t i = 0; i < pivots_.size(); ++i) offer(i);
        return out;
    } else {
        for (int64_t cx = int64_t(x0); cx <= int64_t(x1); ++cx)
            for (int64_t cz = int64_t(z0); cz <= int64_t(z1); ++cz) {
                auto it = cells_.find(Key(cx, cz));
                if (it != cells_.end())
                    for (size_t i : it->second) offer(i);
            }
    }
    for (size_t i : aside_) offer(i);
    std::sort(out.begin(), out.end());
    return out;
}

size_t PivotGrid::FirstWithin(const engine::Vector3& at, float radius) const {
    const std::vector<size_t> found = Within(at, radius);
    return found.empty() ? npos : found.front();
}

}  // namespace game
