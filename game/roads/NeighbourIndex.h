#pragma once
// While one stands, RoadObject's neighbour search finds the pieces of a district through a
// PivotGrid made at that district's first search, instead of walking every piece of it: the
// linking pass searches two to four times per piece, so walking made a district of 300 x 300
// tiles a pass of minutes. CityBuilder holds one over its linking pass. The pieces must stay
// where they are, and a district list must keep its pieces, while it stands; the answers are
// the walk's.
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "game/roads/PivotGrid.h"

namespace game {

class RoadObject;

class NeighbourIndex {
public:
    NeighbourIndex();
    ~NeighbourIndex();
    NeighbourIndex(const NeighbourIndex&) = delete;
    NeighbourIndex& operator=(const NeighbourIndex&) = delete;

    // The innermost one standing, or none.
    static NeighbourIndex* Active();

    // The first piece of `district` (in its order) whose pivot stands less than `tolerance` from
    // `probe`, or none.
    RoadObject* Find(const std::vector<RoadObject*>& district, const engine::Vector3& probe, float tolerance);

private:
    struct District {
        const std::vector<RoadObject*>* list = nullptr;
        std::vector<RoadObject*> pieces;  // as the grid was made
        std::unique_ptr<PivotGrid> grid;
    };
    std::vector<District> districts_;
    NeighbourIndex* outer_ = nullptr;
};

}  // namespace game
