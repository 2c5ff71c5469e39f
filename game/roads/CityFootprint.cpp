/*
 * Turns the loaded city into a grid of 16 m cells and answers where the ground of play ends.
 * FromCity claims cells for the districts, then finds the gates, then marks the walls on the cells
 * and last joins walled edges into runs; the steps build on one another, so their order matters.
 * Contains, InsideAlong and the owner queries read the finished cells, while Skirt also uses the
 * runs to cut up the ground outside.
 */
#include "game/roads/CityFootprint.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/roads/CityData.h"

namespace game {

namespace {

// Cells are centred on multiples of 16 m, so their edges lie 8 m off: at 8, 24, 40 and so on.
constexpr float kHalf = CityFootprint::kCellSize / 2.0f;

// Converts a world coordinate to a cell index and refuses one off the grid. The tolerance is in
// cells, so about 1.6 cm of rounding passes: 48 m gives 3, while 50 m gives 3.125 and throws.
int GridIndex(float metres, const std::string& what) {
    const float cells = metres / CityFootprint::kCellSize;
    if (std::fabs(cells - std::round(cells)) > 1e-3f)
        throw std::runtime_error(what + " is not on the 16 m grid (" + std::to_string(metres) + " m)");
    return int(std::lround(cells));
}

// Rows may differ in length, so the longest sets the width; a map without rows gives 0, which
// FromCity raises to 1.
int Columns(const CityData::District& d) {
    int columns = 0;
    for (const std::string& row : d.rows) columns = std::max(columns, int(row.size()));
    return columns;
}

// An edge of the grid: between (i, j) and (i + 1, j) when `vertical`, else (i, j) and (i, j + 1).
struct Edge {
    int i = 0, j = 0;
    bool vertical = false;
    bool operator==(const Edge&) const = default;
};

}  // namespace

CityFootprint CityFootprint::FromCity(const CityData& city) {
    CityFootprint f;
    struct Rect {
        int i0, j0, i1, j1;  // inclusive, world cells
        AreaType area;
    };
    std::vector<Rect> maps;
    for (const CityData::District& d : city.districts) {
        const std::string name = std::string("the origin of ") + AreaName(d.area);
        const int oi = GridIndex(d.originX, name), oj = GridIndex(d.originZ, name);
        // An empty map still takes one cell, or its rectangle would turn inside out. With the
        // origin in row 10, three rows cover j 8 to 10.
        const int columns = std::max(1, Columns(d)), rows = std::max(1, int(d.rows.size()));
        // Map rows run southwards (-z) from the origin's row.
        maps.push_back({oi, oj - rows + 1, oi + columns - 1, oj, d.area});
    }
    // Without districts the size stays zero, so At finds no cell and Contains is false everywhere.
    if (maps.empty()) return f;
    int i0 = std::numeric_limits<int>::max(), j0 = i0, i1 = std::numeric_limits<int>::min(), j1 = i1;
    // One cell of margin round the maps makes room for the ring of lots; the claiming loop uses
    // At's result unchecked and depends on it.
    for (const Rect& r : maps) {
        i0 = std::min(i0, r.i0 - 1);
        j0 = std::min(j0, r.j0 - 1);
        i1 = std::max(i1, r.i1 + 1);
        j1 = std::max(j1, r.j1 + 1);
    }
    f.minI_ = i0;
    f.minJ_ = j0;
    f.width_ = i1 - i0 + 1;
    f.height_ = j1 - j0 + 1;
    f.cells_.assign(size_t(f.width_ * f.height_), Cell{});
    // The maps first, then their rings of lots, each in the order the districts are listed.
    for (int ring = 0; ring <= 1; ++ring)
        for (const Rect& r : maps)
            for (int j = r.j0 - ring; j <= r.j1 + ring; ++j)
                for (int i = r.i0 - ring; i <= r.i1 + ring; ++i)
                    if (Cell* c = f.At(i, j); c->owner < 0) c->owner = int8_t(r.area);

    // Cells off the grid and unclaimed cells both read as -1, so edges on the grid's rim need no
    // special case.
    const auto owner = [&f](int i, int j) {
        const Cell* c = f.At(i, j);
        return c ? int(c->owner) : -1;
    };
    std::vector<Edge> gates;
    for (size_t w = 0; w < city.walls.size(); ++w) {
        const CityData::Wall& wall = city.walls[w];
        // Probe half a cell behind and ahead of the wall. One at x = 8 facing east probes x = 0
        // and x = 16, cells 0 and 1, and the middle of those cells, 0.5 * 16, is the 8 m it stands
        // at.
        const engine::Vector3 ahead = wall.rotation * engine::Vector3(0.0f, 0.0f, kHalf);
        const engine::Vector3 a = wall.position - ahead, b = wall.position + ahead;
        const int ai = CellIndex(a.x), aj = CellIndex(a.z), bi = CellIndex(b.x), bj = CellIndex(b.z);
        const engine::Vector3 edge((float(ai + bi) / 2) * kCellSize, 0.0f, (float(aj + bj) / 2) * kCellSize);
        const bool onEdge = std::hypot(edge.x - wall.position.x, edge.z - wall.position.z) < 0.5f;
        // A sum of 1 means the cells share a side; 0 is the same cell twice and 2 a diagonal pair.
        const bool neighbours = onEdge && std::abs(ai - bi) + std::abs(aj - bj) == 1;
        if (!neighbours || owner(ai, aj) < 0 || owner(bi, bj) < 0)
            throw std::runtime_error("area wall " + std::to_string(w) +
                                     " does not stand between two neighbouring cells of the city");
        // Named by the lower cell whichever way the wall faces, so that `walled` finds the gate by
        // plain comparison.
        gates.push_back({std::min(ai, bi), std::min(aj, bj), aj == bj});
    }
    // Ground off the world counts as one more owner, so this single test yields both fences and
    // borders, and nothing between two unclaimed cells.
    const auto walled = [&](const Edge& e) {
        const int a = owner(e.i, e.j), b = e.vertical ? owner(e.i + 1, e.j) : owner(e.i, e.j + 1);
        return a != b && std::find(gates.begin(), gates.end(), e) == gates.end();
    };

    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            Cell* c = f.At(i, j);
            if (c->owner < 0) continue;
            const bool east = walled({i, j, true}), west = walled({i - 1, j, true});
            const bool north = walled({i, j, false}), south = walled({i, j - 1, false});
            // A corner is inside a wall when any wall reaches its grid vertex (walls run on past
            // their ends by half their thickness, so they close their corners).
            const bool ne = east || north || walled({i, j + 1, true}) || walled({i + 1, j, false});
            // Of the four edges that meet at a vertex, two are this cell's own sides and two
            // belong to its neighbours, so a corner can be blocked while both sides are open.
            const bool nw = west || north || walled({i - 1, j + 1, true}) || walled({i - 1, j, false});
            const bool se = east || south || walled({i, j - 1, true}) || walled({i + 1, j - 1, false});
            const bool sw = west || south || walled({i - 1, j - 1, true}) || walled({i - 1, j - 1, false});
            c->walls = uint8_t((east ? kEast : 0) | (west ? kWest : 0) | (north ? kNorth : 0) | (south ? kSouth : 0) |
                               (ne ? kNE : 0) | (nw ? kNW : 0) | (se ? kSE : 0) | (sw ? kSW : 0));
        }

    // Runs: along each grid line, consecutive walled edges with the same districts either side.
    for (int vertical = 1; vertical >= 0; --vertical) {
        // An edge is named by the cell before it, so the lines start one before the grid to take
        // in its western or southern rim.
        const int lines0 = vertical ? i0 - 1 : j0 - 1, lines1 = vertical ? i1 : j1;
        const int along0 = vertical ? j0 : i0, along1 = vertical ? j1 : i1;
        for (int line = lines0; line <= lines1; ++line) {
            // -2 means that no run is open; -1 cannot serve, as it is the owner of ground off the
            // world.
            int start = 0, lastA = -2, lastB = -2;
            // The extra step past the end yields a -2 pair, which closes a run still open there.
            for (int k = along0; k <= along1 + 1; ++k) {
                const Edge e = vertical ? Edge{line, k, true} : Edge{k, line, false};
                int a = -2, b = -2;  // the cells before and after the line (west/east, south/north)
                if (k <= along1 && walled(e)) {
                    a = owner(e.i, e.j);
                    b = vertical ? owner(e.i + 1, e.j) : owner(e.i, e.j + 1);
                }
                if (a == lastA && b == lastB) continue;
                if (lastA != -2) {
                    Fence run;
                    const float at = (float(line) + 0.5f) * kCellSize;
                    // `k` is the first edge after the run, so both ends take the near corner of
                    // their cell: start 2 and k 5 give 24 m to 72 m, three cells.
                    const float s = (float(start) - 0.5f) * kCellSize, t = (float(k) - 0.5f) * kCellSize;
                    run.from = vertical ? engine::Vector3(at, 0.0f, s) : engine::Vector3(s, 0.0f, at);
                    run.to = vertical ? engine::Vector3(at, 0.0f, t) : engine::Vector3(t, 0.0f, at);
                    const engine::Vector3 across = vertical ? engine::Vector3(1, 0, 0) : engine::Vector3(0, 0, 1);
                    run.border = lastA >= 0 && lastB >= 0;
                    // The inside is the world's side of an edge; of a border, the west or south one.
                    const bool insideIsA = lastA >= 0;
                    run.inside = AreaType(insideIsA ? lastA : lastB);
                    run.outside = run.border ? AreaType(lastB) : run.inside;
                    run.inward = insideIsA ? -across : across;
                    f.fences_.push_back(run);
                }
                start = k;
                lastA = a;
                lastB = b;
            }
        }
    }
    return f;
}

const CityFootprint& CityFootprint::Shipped() {
    static const CityFootprint footprint = FromCity(CityData::Shipped());
    return footprint;
}

engine::Vector3 CityFootprint::InsideAlong(const engine::Vector3& from, const engine::Vector3& to) const {
    if (Contains(to) || !Contains(from)) return Contains(to) ? to : from;
    engine::Vector3 inside = from, outside = to;
    // Each halving keeps `inside` in the world and `outside` off it, so the error is the length
    // over 4096: about 2.4 cm on 100 m.
    for (int i = 0; i < 12; ++i) {
        const engine::Vector3 middle = (inside + outside) * 0.5f;
        (Contains(middle) ? inside : outside) = middle;
    }
    return inside;
}

bool CityFootprint::Contains(const engine::Vector3& p) const {
    const int i = CellIndex(p.x), j = CellIndex(p.z);
    const Cell* c = At(i, j);
    if (!c || c->owner < 0) return false;
    const float x = p.x - float(i) * kCellSize, z = p.z - float(j) * kCellSize;  // -8 .. 8 in the cell
    // A wall is centred on the edge, so 1 m of its thickness lies in this cell and blocking starts
    // 7 m from the centre.
    constexpr float edge = kHalf - kFenceThickness / 2.0f;
    const bool e = x > edge, w = x<-edge, n = z> edge, s = z < -edge;
    const uint8_t m = c->walls;
    // At 7.5 m east of the centre a point is outside if that side is walled, but still inside if
    // it is open or a gate.
    if ((e && (m & kEast)) || (w && (m & kWest)) || (n && (m & kNorth)) || (s && (m & kSouth))) return false;
    // Catches the 1 m square at a corner where a neighbour's wall reaches in although this cell's
    // own sides are open.
    if ((n && e && (m & kNE)) || (n && w && (m & kNW)) || (s && e && (m & kSE)) || (s && w && (m & kSW))) return false;
    return true;
}

bool CityFootprint::CellOwner(int i, int j, AreaType& area) const {
    const Cell* c = At(i, j);
    if (!c || c->owner < 0) return false;
    area = AreaType(c->owner);
    return true;
}

bool CityFootprint::Owner(const engine::Vector3& p, AreaType& area) const {
    return CellOwner(CellIndex(p.x), CellIndex(p.z), area);
}

std::vector<CityFootprint::Patch> CityFootprint::Skirt(float reach) const {
    std::vector<Patch> patches;
    if (cells_.empty()) return patches;
    // Cut the ground along every line the world's outline runs on: each piece between the cuts is
    // then wholly inside the world or wholly outside it.
    std::vector<float> xs{minX() - reach, maxX() + reach}, zs{minZ() - reach, maxZ() + reach};
    // Bands round the world that widen outwards, so the pieces near the fences are small enough
    // to take the look of the district right behind them (what lies further out is in the fog).
    for (float band = 2.0f * kCellSize; band < reach; band *= 2.0f) {
        // A reach of 200 m gives bands at 32, 64 and 128 m; a reach of 32 m or less gives none.
        xs.insert(xs.end(), {minX() - band, maxX() + band});
        zs.insert(zs.end(), {minZ() - band, maxZ() + band});
    }
    for (const Fence& run : fences_) {
        // Borders have the world on both sides, so they are no part of its outline.
        if (run.border) continue;
        if (run.from.x == run.to.x)
            xs.push_back(run.from.x);
        else
            zs.push_back(run.from.z);
    }
    for (std::vector<float>* cuts : {&xs, &zs}) {
        // Fences on one line repeat the same cut, which would make pieces of no width. Exact
        // comparison is enough, as cell edges are multiples of 8 m and floats hold those exactly.
        std::sort(cuts->begin(), cuts->end());
        cuts->erase(std::unique(cuts->begin(), cuts->end()), cuts->end());
    }
    // The district of the world cell nearest a point (ties: the lower district).
    const auto nearest = [this](float x, float z) {
        float best = std::numeric_limits<float>::infinity();
        AreaType area = AreaType::Town;
        for (int j = 0; j < height_; ++j)
            for (int i = 0; i < width_; ++i) {
                const Cell& c = cells_[size_t(j * width_ + i)];
                if (c.owner < 0) continue;
                const float cx = float(minI_ + i) * kCellSize, cz = float(minJ_ + j) * kCellSize;
                // Measures to the cell's square, not its centre: 20 m from the centre along x
                // counts as 12 m, and within the cell's span as 0.
                const float dx = std::max(std::fabs(x - cx) - kHalf, 0.0f);
                const float dz = std::max(std::fabs(z - cz) - kHalf, 0.0f);
                const float d = dx * dx + dz * dz;
                if (d < best || (d == best && c.owner < int8_t(area))) {
                    best = d;
                    area = AreaType(c.owner);
                }
            }
        return area;
    };
    for (size_t zi = 0; zi + 1 < zs.size(); ++zi) {
        const size_t rowStart = patches.size();
        for (size_t xi = 0; xi + 1 < xs.size(); ++xi) {
            const float x0 = xs[xi], x1 = xs[xi + 1], z0 = zs[zi], z1 = zs[zi + 1];
            AreaType area;
            // The middle can speak for the whole piece because no outline runs through it.
            if (Owner(engine::Vector3((x0 + x1) / 2, 0.0f, (z0 + z1) / 2), area)) continue;
            area = nearest((x0 + x1) / 2, (z0 + z1) / 2);
            // World cells in between leave a gap, so x1 and x0 differ and pieces on opposite sides
            // of the world stay apart.
            if (patches.size() > rowStart && patches.back().x1 == x0 && patches.back().area == area)
                patches.back().x1 = x1;
            else
                patches.push_back({x0, z0, x1, z1, area});
        }
        // Grow the row's pieces into the same pieces of the row below.
        for (size_t k = rowStart; k < patches.size();) {
            const Patch& p = patches[k];
            auto below = std::find_if(patches.begin(), patches.begin() + long(rowStart), [&p](const Patch& q) {
                return q.z1 == p.z0 && q.x0 == p.x0 && q.x1 == p.x1 && q.area == p.area;
            });
            if (below == patches.begin() + long(rowStart)) {
                ++k;
                continue;
            }
            below->z1 = p.z1;
            // The next piece slides into slot `k`, so `k` stays put; `p` refers to the erased slot
            // and must not be used after this.
            patches.erase(patches.begin() + long(k));
        }
    }
    return patches;
}

}  // namespace game
