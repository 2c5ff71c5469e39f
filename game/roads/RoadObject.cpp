/*
 * Joins the navigation points of one tile to those of the tiles beside it, so that the separate
 * pieces become one graph of lanes. UpdateRoad does this for a single piece: it refreshes the
 * points, prunes their links, probes the sides that the piece's shape opens to, and ties the
 * nearest Out point to the nearest In point in both directions. Two adjoining pieces that find
 * each other therefore make the same links twice, which AddLink tolerates. The probes read
 * RoadParent's district lists, so those must be filled before any piece is updated.
 */
#include "game/roads/RoadObject.h"

#include "engine/log/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/roads/NeighbourIndex.h"
#include "game/roads/RoadLinking.h"
#include "game/roads/RoadParent.h"

namespace game {

using engine::Vector3;

void RoadObject::Init() {
    roadPoints = gameObject().GetComponentsInChildren<RoadPoint>(true);
}

RoadObject* RoadObject::CheckForNeighborRoad(const Vector3& side) const {
    RoadParent* owner = GetComponentInParent<RoadParent>();
    if (!owner) owner = RoadParent::Instance();
    if (!owner) return nullptr;
    // From a pivot at (32, 0, 0), side (1, 0, 0) probes (48, 0, 0): a piece at (51, 0, 0) is 3 m
    // off and accepted, one at (52, 0, 0) is exactly 4 m off and refused.
    Vector3 probe = transform().position() + side * kPieceSize;
    if (NeighbourIndex* index = NeighbourIndex::Active())
        return index->Find(owner->RoadsDependingOnArea(AreaType), probe, kNeighbourTolerance);
    for (RoadObject* piece : owner->RoadsDependingOnArea(AreaType)) {
        if (engine::Vec3::Distance(piece->transform().position(), probe) < kNeighbourTolerance) return piece;
    }
    return nullptr;
}

// Null entries are skipped, and the result is null when no point has the wanted state, so callers
// must be ready for that.
RoadPoint* RoadObject::GetClosestRoadPoint(const std::vector<RoadPoint*>& roadPoints,
                                           const engine::Component& closestTo, RoadPoint::State state) {
    Vector3 target = closestTo.transform().position();
    RoadPoint* best = nullptr;
    float bestDistance = 0.0f;
    for (RoadPoint* point : roadPoints) {
        if (!point || point->state != state) continue;
        float d = engine::Vec3::Distance(point->transform().position(), target);
        if (!best || d < bestDistance) {
            best = point;
            bestDistance = d;
        }
    }
    return best;
}

// The sides come from the tile's own axes, so they turn with it: an unrotated or rotated corner
// opens forward and to its left, and a T piece has no way out at its back.
std::vector<Vector3> RoadObject::NeighbourDirections() const {
    Vector3 f = transform().forward();
    Vector3 r = transform().right();
    switch (roadType) {
        case RoadType::Straight:
            return {f, -f};
        case RoadType::Corner:
            return {f, -r};
        case RoadType::Intersection:
            return {f, -f, -r, r};
        case RoadType::TIntersection:
            return {f, -r, r};
    }
    return {f, -f};
}

namespace {

// An existing link is left alone, so repeating the pass does not pile up duplicate successors,
// which would also upset the count of links that UpdateRoad tests on straight pieces.
void AddLink(RoadPoint& from, RoadPoint& to) {
    if (!from.IsConnectedTo(&to)) from.connectedPoints.emplace_back(&to);
}

void RemoveLink(RoadPoint& from, const RoadPoint& to) {
    for (auto it = from.connectedPoints.begin(); it != from.connectedPoints.end(); ++it) {
        if (it->Get() == &to) {
            from.connectedPoints.erase(it);
            return;
        }
    }
}

// Links `from` on to `to` (or unlinks them between areas). A link with a missing end is skipped
// and logged, never stored as an empty successor.
void Relink(RoadPoint* from, RoadPoint* to, bool same, const RoadObject& fromPiece, const RoadObject& toPiece) {
    // The missing Out end is tested first, so when both ends are missing the warning names only
    // the piece that lacks the Out point.
    if (!from || !to) {
        if (!same) return;  // nothing to remove
        engine::Debug::LogWarning(engine::Format("RoadObject : no link from '{0}' into '{1}': '{2}' has no {3} point",
                                                 fromPiece.name(), toPiece.name(),
                                                 !from ? fromPiece.name() : toPiece.name(), !from ? "Out" : "In"));
        return;
    }
    if (same)
        AddLink(*from, *to);
    else
        RemoveLink(*from, *to);
}

}  // namespace

void RoadObject::UpdateRoad(bool /*remove*/) {
    const RoadLinking* linking = scene().FindSystem<RoadLinking>();
    const bool logLinking = !linking || linking->logLinking;
    Init();
    if (roadPoints.empty()) notSpawnable = true;

    for (RoadPoint* point : roadPoints) {
        auto& links = point->connectedPoints;
        // Walks backwards because an erase shifts only the later entries, which have been checked
        // already. The decrement inside the condition also ends the loop cleanly at index 0 and on
        // an empty list.
        for (size_t i = links.size(); i-- > 0;) {
            if (!links[i]) links.erase(links.begin() + long(i));
        }
    }

    // Must come before the linking below, or it could throw away links just made. Links that an
    // earlier piece added to these points may go too; the Out half of the loop below ties them
    // again.
    if (roadType == RoadType::Straight) {
        for (RoadPoint* point : roadPoints)
            if (point->connectedPoints.size() >= 2) point->connectedPoints.clear();
    }

    std::vector<RoadObject*> neighbours;
    for (const Vector3& side : NeighbourDirections()) neighbours.push_back(CheckForNeighborRoad(side));

    for (RoadObject* neighbour : neighbours) {
        if (!neighbour) continue;
        // Refreshed here as well, so linking works whichever of the two pieces is updated first.
        neighbour->Init();
        if (neighbour->roadPoints.empty()) continue;
        bool same = neighbour->AreaType == AreaType;

        // Traffic coming out of the neighbour enters this piece...
        RoadPoint* a = GetClosestRoadPoint(neighbour->roadPoints, *this, RoadPoint::State::Out);
        // Measuring each side's points from the other piece's pivot picks the facing edge: with
        // pivots at z = 0 and z = 16, a neighbour's Out points at z = 9 and z = 23 lie 9 and 23 m
        // from this pivot, so the first is taken.
        RoadPoint* b = GetClosestRoadPoint(roadPoints, *neighbour, RoadPoint::State::In);
        Relink(a, b, same, *neighbour, *this);

        // ...and traffic leaving this piece enters the neighbour.
        RoadPoint* c = GetClosestRoadPoint(neighbour->roadPoints, *this, RoadPoint::State::In);
        RoadPoint* d = GetClosestRoadPoint(roadPoints, *neighbour, RoadPoint::State::Out);
        if (logLinking) engine::Debug::Log(engine::Format("point {0}", d != nullptr));
        if (d) Relink(d, c, same, *this, *neighbour);
    }
}

const char* RoadTypeName(RoadObject::RoadType type) {
    switch (type) {
        case RoadObject::RoadType::Straight:
            return "Straight";
        case RoadObject::RoadType::Corner:
            return "Corner";
        case RoadObject::RoadType::Intersection:
            return "Intersection";
        case RoadObject::RoadType::TIntersection:
            return "TIntersection";
    }
    return "Straight";
}

}  // namespace game
