#include "game/roads/NeighbourIndex.h"

#include "engine/scene/Transform.h"
#include "game/roads/RoadObject.h"

namespace game {

namespace {

NeighbourIndex* active = nullptr;

}  // namespace

NeighbourIndex::NeighbourIndex() : outer_(active) {
    active = this;
}

NeighbourIndex::~NeighbourIndex() {
    active = outer_;
}

NeighbourIndex* NeighbourIndex::Active() {
    return active;
}

RoadObject* NeighbourIndex::Find(const std::vector<RoadObject*>& district, const engine::Vector3& probe,
                                 float tolerance) {
    District* entry = nullptr;
    for (District& d : districts_)
        if (d.list == &district) entry = &d;
    // A list refilled since (the linking pass refills them before it links) is indexed again;
    // its length and ends tell, as comparing it whole at every search would be the walk again.
    if (entry && (entry->pieces.size() != district.size() ||
                  (!district.empty() && (entry->pieces.front() != district.front() ||
                                         entry->pieces.back() != district.back()))))
        entry->grid.reset();
    if (!entry) entry = &districts_.emplace_back();
    if (!entry->grid) {
        entry->list = &district;
        entry->pieces = district;
        std::vector<engine::Vector3> pivots;
        pivots.reserve(district.size());
        for (RoadObject* piece : district) pivots.push_back(piece->transform().position());
        entry->grid = std::make_unique<PivotGrid>(std::move(pivots), RoadObject::kPieceSize);
    }
    const size_t first = entry->grid->FirstWithin(probe, tolerance);
    return first == PivotGrid::npos ? nullptr : entry->pieces[first];
}

}  // namespace game
