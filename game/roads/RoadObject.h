#pragma once
// One 16 m road piece: its pivot is the centre of the tile, its forward and right axes orient it.
// It carries the navigation points placed under it and links them to the points of the pieces
// next to it (the road linking pass).
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/core/AreaType.h"
#include "game/roads/RoadPoint.h"

namespace game {

class RoadObject : public engine::Component {
public:
    enum class RoadType { Straight = 0, Corner = 1, Intersection = 2, TIntersection = 3 };

    // Distance between the pivots of two neighbouring pieces, and how far from the expected
    // place a neighbour's pivot may stand (strictly less).
    static constexpr float kPieceSize = 16.0f;
    static constexpr float kNeighbourTolerance = 4.0f;

    RoadType roadType = RoadType::Straight;
    std::vector<RoadPoint*> roadPoints;  // the points under this piece, in hierarchy order
    game::AreaType AreaType = game::AreaType::Town;
    bool notSpawnable = false;  // civil cars are never placed here

    // Refills roadPoints from the points under the piece.
    void Init();
    // The piece of the same area whose pivot stands within 4 m of pivot + side x 16, or none
    // (the first in its district's list). A NeighbourIndex standing makes it a grid lookup.
    RoadObject* CheckForNeighborRoad(const engine::Vector3& side) const;
    // Among `roadPoints`, the first point with this state, replaced only by strictly nearer ones.
    static RoadPoint* GetClosestRoadPoint(const std::vector<RoadPoint*>& roadPoints, const engine::Component& closestTo,
                                          RoadPoint::State state);
    // This piece's share of the linking pass: drops stale links, then links its points with the
    // points of its neighbours. `remove` has no effect.
    void UpdateRoad(bool remove = false);

    // The directions in which neighbours are searched, in order, for this piece's shape.
    std::vector<engine::Vector3> NeighbourDirections() const;
};

const char* RoadTypeName(RoadObject::RoadType type);

}  // namespace game
