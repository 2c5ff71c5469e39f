#pragma once
// The renderers that stay put, sorted into square cells over the ground: each cell knows the box
// that holds everything in it, so a frame tests a cell against the view once and looks at its
// renderers only when the cell can be seen. What was placed is placed again when a renderer
// joins, or when a watched transform (static scenery) has moved since.
#include <array>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"

namespace engine {

class RenderCollector;
class Renderer;

class StaticRenderGrid {
public:
    explicit StaticRenderGrid(float cellSize = 32.0f) : cellSize_(cellSize) {}

    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    int size() const { return int(members_.size()); }

    // Submits every renderer whose box is in the view of `planes` (none when null: all of them).
    void Submit(RenderCollector& out, const std::array<Plane, 6>* planes);

    // Of the last Submit: the renderers whose boxes it tested, and how many cells it tested.
    int visited() const { return visited_; }
    int cellsTested() const { return cellsTested_; }
    int cellCount() const { return int(filled_.size()); }
    long rebuilds() const { return rebuilds_; }

private:
    struct Entry {
        Renderer* renderer;
        Bounds bounds;
        unsigned long order;  // when it came: what is in view is drawn in that order, cell by cell or not
    };
    struct Cell {
        std::vector<Entry> entries;
        Vector3 lo{0.0f}, hi{0.0f};
    };
    void Rebuild();
    void TakeOut(Renderer* renderer);

    float cellSize_;
    std::vector<Renderer*> members_;
    std::vector<Cell> cells_;       // columns_ by rows_, from (originX_, originZ_)
    std::vector<int> filled_;       // the cells that hold something
    std::vector<Renderer*> loose_;  // static, but with no box of their own: tested one by one
    std::vector<const Entry*> inView_;
    unsigned long arrivals_ = 0;
    int originX_ = 0, originZ_ = 0, columns_ = 0, rows_ = 0;
    bool stale_ = false;
    unsigned long watchedChanges_ = 0;
    int visited_ = 0;
    int cellsTested_ = 0;
    long rebuilds_ = 0;
};

}  // namespace engine
