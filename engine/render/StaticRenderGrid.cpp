/*
 * Places renderers lazily: joining only marks the grid stale, and the next Submit rebuilds the
 * cells from fresh world boxes before it culls. Culling narrows from a cell's box to each
 * renderer's own, then draws the hits in order of arrival. A renderer's gridCell_ leads back to
 * its place: a cell index, -1 while unplaced, -2 for the loose list. Members are bare pointers, so
 * a renderer has to be removed before it is destroyed.
 */
#include "engine/render/StaticRenderGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/GeometryUtility.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

void StaticRenderGrid::Add(Renderer* renderer) {
    renderer->inGrid_ = true;
    renderer->gridCell_ = -1;
    renderer->gridSlot_ = int(members_.size());
    renderer->gridOrder_ = ++arrivals_;
    members_.push_back(renderer);
    renderer->transform().Watch();  // so that a move of it, or of what holds it, is noticed
    stale_ = true;
}

// The cell's box is not shrunk, so it may stay too large until the next rebuild, which costs a
// test but hides nothing. An emptied cell stays listed in filled_, and Submit skips it.
void StaticRenderGrid::TakeOut(Renderer* renderer) {
    if (renderer->gridCell_ == -2) {
        loose_.erase(std::find(loose_.begin(), loose_.end(), renderer));
    } else if (renderer->gridCell_ >= 0) {
        std::vector<Entry>& entries = cells_[size_t(renderer->gridCell_)].entries;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].renderer == renderer) {
                entries.erase(entries.begin() + long(i));  // keeps the order the rest are drawn in
                break;
            }
    }
    renderer->gridCell_ = -1;
}

void StaticRenderGrid::Remove(Renderer* renderer) {
    TakeOut(renderer);
    const size_t i = size_t(renderer->gridSlot_);
    members_[i] = members_.back();
    // The member moved into the gap has to learn its new slot, or its own removal would take out
    // another one.
    members_[i]->gridSlot_ = int(i);
    members_.pop_back();
    renderer->inGrid_ = false;
    renderer->gridSlot_ = -1;
}

void StaticRenderGrid::Rebuild() {
    ++rebuilds_;
    stale_ = false;
    // Read before the boxes are, so a move counted while they are being gathered brings another
    // rebuild.
    watchedChanges_ = Transform::watchedChanges();
    for (int c : filled_) cells_[size_t(c)].entries.clear();
    filled_.clear();
    loose_.clear();
    std::vector<Entry> placed;
    placed.reserve(members_.size());
    for (Renderer* r : members_) {
        Bounds b;
        if (r->WorldBounds(b)) {
            placed.push_back({r, b, r->gridOrder_});
        } else {
            r->gridCell_ = -2;
            loose_.push_back(r);
        }
    }
    // Each renderer goes into the cell its box's centre lies in; the cell's box grows to hold it.
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    // Rounding down keeps the cells even across zero: with a size of 32, x = -5 falls in column
    // -1, where a cast would give 0.
    auto column = [this](float x) { return int(std::floor(x / cellSize_)); };
    for (size_t i = 0; i < placed.size(); ++i) {
        const int x = column(placed[i].bounds.center.x), z = column(placed[i].bounds.center.z);
        if (i == 0 || x < x0) x0 = x;
        if (i == 0 || z < z0) z0 = z;
        if (i == 0 || x > x1) x1 = x;
        if (i == 0 || z > z1) z1 = z;
    }
    originX_ = x0;
    originZ_ = z0;
    columns_ = x1 - x0 + 1;
    rows_ = z1 - z0 + 1;
    // With nothing placed, the starting bounds 0 and -1 give 0 columns and 0 rows, hence no cells.
    cells_.assign(size_t(std::max(0, columns_ * rows_)), Cell{});
    for (const Entry& e : placed) {
        // Row by row from the origin: with origin (-2, 1) and 6 columns, column 0 of row 2 is (2 -
        // 1) * 6 + 2 = 8.
        const int index = (column(e.bounds.center.z) - originZ_) * columns_ + (column(e.bounds.center.x) - originX_);
        Cell& cell = cells_[size_t(index)];
        if (cell.entries.empty()) {
            filled_.push_back(index);
            cell.lo = e.bounds.min();
            cell.hi = e.bounds.max();
        } else {
            cell.lo = glm::min(cell.lo, e.bounds.min());
            cell.hi = glm::max(cell.hi, e.bounds.max());
        }
        cell.entries.push_back(e);
        e.renderer->gridCell_ = index;
    }
    std::sort(filled_.begin(), filled_.end());
}

void StaticRenderGrid::Submit(RenderCollector& out, const std::array<Plane, 6>* planes) {
    if (stale_ || watchedChanges_ != Transform::watchedChanges()) Rebuild();
    visited_ = 0;
    cellsTested_ = 0;
    // These point into the cells' entries, so no member may leave and no rebuild may run until the
    // drawing loop below is through.
    inView_.clear();
    for (int c : filled_) {
        const Cell& cell = cells_[size_t(c)];
        if (cell.entries.empty()) continue;
        ++cellsTested_;
        Bounds box;
        box.SetMinMax(cell.lo, cell.hi);
        if (planes && !GeometryUtility::TestPlanesAABB(*planes, box)) continue;
        for (const Entry& e : cell.entries) {
            ++visited_;
            if (!e.renderer->isActiveAndEnabled()) continue;
            if (!planes || GeometryUtility::TestPlanesAABB(*planes, e.bounds)) inView_.push_back(&e);
        }
    }
    // In the order they came, as when every renderer was walked: where two surfaces meet at the
    // same depth (a wall's foot on the ground), the one drawn last shows, and that stays so.
    std::sort(inView_.begin(), inView_.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    for (const Entry* e : inView_) e->renderer->SubmitInView(out);
    // Loose renderers come after the placed ones whatever their arrival, and go through Submit
    // because no box of theirs was tested here.
    for (Renderer* r : loose_) {
        ++visited_;
        if (r->isActiveAndEnabled()) r->Submit(out);
    }
}

}  // namespace engine
