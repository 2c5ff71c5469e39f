#pragma once
// The ground the game is played on, cell by cell on the city's 16 m grid: every district's map
// and the ring of lots round it. Each of those cells belongs to one district (its own map first;
// a lot two rings share goes to the district listed first in city.json). A fence stands on every
// cell edge that leads off the world, and a border wall on every edge between two districts'
// cells, except the edges where an area wall (a gate) stands. The fences, the borders and the
// questions asked of the footprint come from this one grid, so they always agree.
//
// World cell (i, j) is centred on (16 i, 16 j) and spans 8 m either way (x east, z north).
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "game/core/AreaType.h"

namespace game {

class CityData;

class CityFootprint {
public:
    static constexpr float kCellSize = 16.0f;       // m, one road tile
    static constexpr float kFenceThickness = 2.0f;  // m, centred on the cell edge it stands on
    static constexpr float kFenceHeight = 4.0f;     // m of solid wall above the ground

    // A straight stretch of fence or border wall along cell edges, from one cell corner to another.
    struct Fence {
        engine::Vector3 from{0.0f};
        engine::Vector3 to{0.0f};
        engine::Vector3 inward{0.0f};  // unit, across the run towards `inside`
        AreaType inside = AreaType::Town;
        AreaType outside = AreaType::Town;  // a border's other district; the world's edge: same as inside
        bool border = false;                // between two districts; false: the edge of the world
        float length() const { return glm::length(to - from); }
    };
    // A rectangle of ground beyond the fences, in the look of the district nearest to it.
    struct Patch {
        float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
        AreaType area = AreaType::Town;
    };

    // Throws std::runtime_error when a district's origin is off the 16 m grid or an area wall does
    // not stand on the edge between two neighbouring cells of the world.
    static CityFootprint FromCity(const CityData& city);
    // The footprint of the city shipped with the game, built once.
    static const CityFootprint& Shipped();

    // Whether the point's x/z lies on the fenced world; the fences' and border walls' own
    // thickness counts as outside (an area wall's gap does not). Cheap: no allocation, a few compares.
    bool Contains(const engine::Vector3& p) const;
    // The farthest point on the way from `from` (inside) towards `to` that is still inside, to a
    // few centimetres; `to` itself when it is inside, `from` when `from` is not.
    engine::Vector3 InsideAlong(const engine::Vector3& from, const engine::Vector3& to) const;
    // The district whose cell holds the point's x/z (walls' thickness included); false off the world.
    bool Owner(const engine::Vector3& p, AreaType& area) const;
    // The same for world cell (i, j).
    bool CellOwner(int i, int j, AreaType& area) const;
    static int CellIndex(float coordinate) { return int(std::floor(coordinate / kCellSize + 0.5f)); }

    // Every fence and border run, each as long as it goes straight with the same districts either side.
    const std::vector<Fence>& Fences() const { return fences_; }
    // The ground beyond the fences, `reach` metres out from the world's bounding box, in a few
    // rectangles that never overlap the world or each other.
    std::vector<Patch> Skirt(float reach) const;
    // The world's bounding box on the ground, in metres.
    float minX() const { return (float(minI_) - 0.5f) * kCellSize; }
    float maxX() const { return (float(minI_ + width_) - 0.5f) * kCellSize; }
    float minZ() const { return (float(minJ_) - 0.5f) * kCellSize; }
    float maxZ() const { return (float(minJ_ + height_) - 0.5f) * kCellSize; }

private:
    // Sides of a cell, and its corners: bits of Cell::walls.
    enum : uint8_t { kEast = 1, kWest = 2, kNorth = 4, kSouth = 8, kNE = 16, kNW = 32, kSE = 64, kSW = 128 };
    struct Cell {
        int8_t owner = -1;  // AreaType, or -1 off the world
        uint8_t walls = 0;  // sides with a fence or border on them, and corners one of those reaches
    };
    const Cell* At(int i, int j) const {
        const int x = i - minI_, z = j - minJ_;
        if (x < 0 || z < 0 || x >= width_ || z >= height_) return nullptr;
        return &cells_[size_t(z * width_ + x)];
    }
    Cell* At(int i, int j) { return const_cast<Cell*>(static_cast<const CityFootprint*>(this)->At(i, j)); }

    int minI_ = 0, minJ_ = 0, width_ = 0, height_ = 0;
    std::vector<Cell> cells_;
    std::vector<Fence> fences_;
};

}  // namespace game
