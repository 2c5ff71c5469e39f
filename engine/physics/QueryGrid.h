#pragma once
// Engine-internal: what the ray and sphere queries look at, so that they need not walk Bullet's
// broadphase tree of the whole city for every sensor and wheel. The static scenery boxes (about
// 500 buildings, props and walls) stand in a uniform grid of the city's 16 m road pieces; a ray
// walks it cell by cell from its start, so it meets the nearest boxes first and stops as soon
// as the nearest hit so far lies before the next cell. Boxes that span much of the city (the
// ground) are met by every query; everything else (bodies, triggers riding on them, scenery that
// is not a box) is laid into the same cells after every step by where each thing is now and
// where Bullet's broadphase last saw it, so a ray meets only the cars along its way.
// Each object found is offered only if the ray also reaches its box in Bullet's broadphase, the
// way Bullet's own walk picks it, so a query meets exactly the objects it met before. Those boxes
// are copied side by side: the scenery's when the grid is built (they change only when scenery
// moves), the short list's after every step and every box update.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

class DynamicsWorld;

class QueryGrid {
public:
    static constexpr float kCell = 16.0f;  // m, one road piece

    // `recordedLayers`: the objects are not the game's but a replay's of recorded steps (the
    // benchmark's bare side), each with its layer in its user index and a trigger marked by its
    // no-contact flag, so the replay's queries walk this same grid.
    explicit QueryGrid(bool recordedLayers = false) : recordedLayers_(recordedLayers) {}

    // A ray or sweep in Bullet's terms: the start, the unit direction's inverse, its signs, the
    // length, and the swept shape's own box (zero for a ray).
    struct Segment {
        btVector3 from, to;
        btVector3 inverse;
        unsigned int signs[3] = {0, 0, 0};
        btScalar length = 0;
        btVector3 shapeMin{0, 0, 0}, shapeMax{0, 0, 0};
        int layerMask = ~0;                       // objects on none of these layers are passed over
        bool triggers = false;                    // whether triggers count
        btVector3 lo, hi;                         // the segment's own box, widened by the shape's
        btScalar apart = 0;                       // boxes further from it than this are not reached
        const btCollisionObject* skip = nullptr;  // an object the query does not see
    };
    // Fills a segment's direction as Bullet's broadphase ray callbacks do, and its own box.
    static void Aim(Segment& s);
    // Whether Bullet's broadphase walk along the segment reaches a leaf with this box. A box well
    // apart from the segment's own box (further than Bullet's rounding reaches) is passed over
    // before that test.
    static bool Reaches(const Segment& s, const btVector3& lo, const btVector3& hi) {
        const btScalar apart = s.apart;
        if (lo.x() > s.hi.x() + apart || hi.x() < s.lo.x() - apart || lo.y() > s.hi.y() + apart ||
            hi.y() < s.lo.y() - apart || lo.z() > s.hi.z() + apart || hi.z() < s.lo.z() - apart)
            return false;
        const btVector3 bounds[2] = {lo - s.shapeMax, hi - s.shapeMin};
        btScalar tmin = 1.0f;
        return btRayAabb2(s.from, s.inverse, s.signs, bounds, tmin, 0.0f, s.length);
    }

    // Whether Bullet's broadphase walk meets object a before object b (when both are reached):
    // the moving set before the fixed one, and within a tree the second child's side first. Ties
    // between equally near hits go to the object Bullet would have met first.
    static bool MetBefore(const btCollisionObject& a, const btCollisionObject& b);

    // A list a query may fill and sort, kept between queries so that none allocates.
    std::vector<const btCollisionObject*>& Scratch() const { return scratch_; }

    // Brings the lists up to date with the world's objects (cheap when nothing changed).
    void Refresh(const DynamicsWorld& world);

    // Calls visit(object) for every object the segment may meet, each once: the large scenery,
    // then what stands in the cells along the ray (within the sweep's reach for a sweep), then
    // the moving things too wide for the cells. `closest()` gives the nearest hit so far as a
    // fraction of from..to: cells beyond it are not walked. visit returns false to end the query.
    template <class Visit, class Closest>
    void Walk(const Segment& s, Visit&& visit, Closest&& closest) const;

private:
    // An object with its leaf's box in Bullet's broadphase and the layers of the colliders it
    // stands for (solid ones and triggers apart).
    struct Entry {
        btVector3 lo, hi;
        const btCollisionObject* object;
        unsigned solid = 0, trigger = 0;
        bool Seen(const Segment& s) const {
            return (unsigned(s.layerMask) & solid) || (s.triggers && (unsigned(s.layerMask) & trigger));
        }
    };
    struct Cells {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // inclusive range
    };
    Cells Covering(btScalar minX, btScalar minZ, btScalar maxX, btScalar maxZ) const;
    // The cell a coordinate falls in, held to +-kFarCells (a far, absurd or NaN value too).
    static int CellOf(btScalar v);
    static constexpr int kFarCells = 1 << 24;
    bool Fresh(uint32_t entry) const {
        if (stamps_[entry] == stamp_) return false;
        stamps_[entry] = stamp_;
        return true;
    }
    void Rebuild(const DynamicsWorld& world);
    void LayMovers();
    Entry EntryOf(const btCollisionObject& object) const;
    void Layers(Entry& e) const;

    std::vector<Entry> scenery_;                // grid entries
    std::vector<Entry> boxes_;                  // (the boxes to file, while building)
    std::vector<std::vector<uint32_t>> cells_;  // w_ x h_ cells of entry indices
    std::vector<Entry> large_;                  // scenery met by every query
    std::vector<const btCollisionObject*> moverObjects_;
    std::vector<Entry> movers_;  // everything else, with its box as of boxesSeen_
    // The movers in each of the w_ x h_ cells, as lists through links_ (-1 ends one), laid anew
    // after every step without allocating.
    struct Link {
        uint32_t mover;
        int32_t next;
    };
    std::vector<int32_t> moverHead_;
    std::vector<Link> links_;
    std::vector<size_t> touched_;  // cells that hold movers
    std::vector<uint32_t> wide_;   // movers met by every query
    mutable std::vector<uint32_t> moverStamps_;
    mutable std::vector<const btCollisionObject*> scratch_;
    mutable std::vector<uint32_t> stamps_;  // the query that last met each entry
    mutable uint32_t stamp_ = 0;
    int x0_ = 0, z0_ = 0, w_ = 0, h_ = 0;  // first cell and size
    bool recordedLayers_ = false;
    unsigned long objectsSeen_ = ~0ul, scenerySeen_ = ~0ul, boxesSeen_ = ~0ul, layersSeen_ = ~0ul;
};

template <class Visit, class Closest>
void QueryGrid::Walk(const Segment& s, Visit&& visit, Closest&& closest) const {
    for (const Entry& e : large_)
        if (e.Seen(s) && Reaches(s, e.lo, e.hi) && !visit(*e.object)) return;
    if (w_ > 0) {
        if (++stamp_ == 0) {
            std::fill(stamps_.begin(), stamps_.end(), 0u);
            std::fill(moverStamps_.begin(), moverStamps_.end(), 0u);
            stamp_ = 1;
        }
        auto visitCell = [&](int x, int z) {
            const size_t cell = size_t(z - z0_) * size_t(w_) + size_t(x - x0_);
            for (uint32_t i : cells_[cell]) {
                const Entry& e = scenery_[i];
                if (e.Seen(s) && Fresh(i) && Reaches(s, e.lo, e.hi) && !visit(*e.object)) return false;
            }
            for (int32_t k = moverHead_[cell]; k >= 0; k = links_[size_t(k)].next) {
                const uint32_t i = links_[size_t(k)].mover;
                const Entry& e = movers_[i];
                if (e.object != s.skip && e.Seen(s) && moverStamps_[i] != stamp_) {
                    moverStamps_[i] = stamp_;
                    if (Reaches(s, e.lo, e.hi) && !visit(*e.object)) return false;
                }
            }
            return true;
        };
        const btScalar dx = s.to.x() - s.from.x(), dz = s.to.z() - s.from.z();
        const bool sweep = !s.shapeMin.isZero() || !s.shapeMax.isZero();
        const int cellX = CellOf(s.from.x()), cellZ = CellOf(s.from.z());
        if (!sweep && cellX == CellOf(s.to.x()) && cellZ == CellOf(s.to.z()) && cellX >= x0_ && cellX < x0_ + w_ &&
            cellZ >= z0_ && cellZ < z0_ + h_) {
            // A ray that starts and ends in one cell (a wheel's, straight down): that cell is all
            // the walk would visit, without setting it up. What reaches such a ray stands within
            // the cell's slack, so it is filed here even when the walk's rounding looks next door.
            if (!visitCell(cellX, cellZ)) return;
        } else if (sweep) {
            // A sweep is short: every cell its swept box touches.
            const Cells c = Covering(
                std::min(s.from.x(), s.to.x()) + s.shapeMin.x(), std::min(s.from.z(), s.to.z()) + s.shapeMin.z(),
                std::max(s.from.x(), s.to.x()) + s.shapeMax.x(), std::max(s.from.z(), s.to.z()) + s.shapeMax.z());
            for (int z = c.z0; z <= c.z1; ++z)
                for (int x = c.x0; x <= c.x1; ++x)
                    if (!visitCell(x, z)) return;
        } else {
            // The part of the ray over the grid, as fractions of from..to.
            btScalar t0 = 0, t1 = 1;
            const btScalar lo[2] = {btScalar(x0_) * kCell, btScalar(z0_) * kCell};
            const btScalar hi[2] = {btScalar(x0_ + w_) * kCell, btScalar(z0_ + h_) * kCell};
            const btScalar start[2] = {s.from.x(), s.from.z()};
            const btScalar delta[2] = {dx, dz};
            bool over = true;
            for (int a = 0; a < 2 && over; ++a) {
                if (delta[a] == btScalar(0)) {
                    over = start[a] >= lo[a] && start[a] <= hi[a];
                    continue;
                }
                btScalar ta = (lo[a] - start[a]) / delta[a], tb = (hi[a] - start[a]) / delta[a];
                if (ta > tb) std::swap(ta, tb);
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
                over = t0 <= t1;
            }
            if (over) {
                // Cell by cell (Amanatides and Woo), from the cell where the ray comes over the grid.
                int cell[2], step[2];
                btScalar next[2], each[2];
                for (int a = 0; a < 2; ++a) {
                    const btScalar p = start[a] + delta[a] * t0;
                    const int first = a == 0 ? x0_ : z0_, count = a == 0 ? w_ : h_;
                    cell[a] = std::clamp(CellOf(p), first, first + count - 1);
                    if (delta[a] > 0) {
                        step[a] = 1;
                        next[a] = (btScalar(cell[a] + 1) * kCell - start[a]) / delta[a];
                        each[a] = kCell / delta[a];
                    } else if (delta[a] < 0) {
                        step[a] = -1;
                        next[a] = (btScalar(cell[a]) * kCell - start[a]) / delta[a];
                        each[a] = -kCell / delta[a];
                    } else {
                        step[a] = 0;
                        next[a] = BT_LARGE_FLOAT;
                        each[a] = 0;
                    }
                }
                for (;;) {
                    if (!visitCell(cell[0], cell[1])) return;
                    const int a = next[0] < next[1] ? 0 : 1;
                    const btScalar enter = next[a];  // where the ray enters the next cell
                    if (enter > t1 || closest() < enter) break;
                    cell[a] += step[a];
                    const int first = a == 0 ? x0_ : z0_, count = a == 0 ? w_ : h_;
                    if (cell[a] < first || cell[a] >= first + count) break;
                    next[a] += each[a];
                }
            }
        }
    }
    for (uint32_t i : wide_) {
        const Entry& e = movers_[i];
        if (e.object != s.skip && e.Seen(s) && Reaches(s, e.lo, e.hi) && !visit(*e.object)) return;
    }
}

}  // namespace engine
