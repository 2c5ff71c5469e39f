// The grid lookups that keep a large district's linking pass and city check linear give the
// answers of walking every piece, including the edge of the 4 m tolerance, pieces on one spot
// (the first in the list wins) and places no cell can hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "RoadFixture.h"
#include "game/roads/NeighbourIndex.h"
#include "game/roads/PivotGrid.h"

using namespace road_testing;
using engine::Vector3;
using Type = game::RoadObject::RoadType;

namespace {

TEST(PivotGrid, FindsWhatAWalkOfEveryPivotFinds) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-5.0f, 5.0f);
    std::vector<Vector3> pivots;
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 12; ++r) pivots.emplace_back(16.0f * c + jitter(random), 0.0f, -16.0f * r + jitter(random));
    pivots.push_back(pivots[5]);                                    // two on one spot
    pivots.emplace_back(pivots[9].x + 4.0f, 0.0f, pivots[9].z);     // exactly at the tolerance
    pivots.emplace_back(pivots[9].x, 3.0f, pivots[9].z);            // above, within 4 m
    pivots.emplace_back(1e30f, 0.0f, 0.0f);                         // beyond every cell
    pivots.emplace_back(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);
    const game::PivotGrid grid(pivots, 16.0f);

    const float inf = std::numeric_limits<float>::infinity();
    std::vector<std::pair<Vector3, float>> queries;
    for (const Vector3& p : pivots)
        for (const Vector3& side : {Vector3(16, 0, 0), Vector3(0, 0, -16), Vector3(-16, 0, 0), Vector3(0, 0, 0)})
            queries.emplace_back(p + side, 4.0f);
    queries.emplace_back(Vector3(1e30f, 0.0f, 2.0f), 4.0f);
    queries.emplace_back(Vector3(-1e30f, 0.0f, 0.0f), 4.0f);
    queries.emplace_back(Vector3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f), 4.0f);
    queries.emplace_back(pivots[20], 40.0f);
    queries.emplace_back(pivots[20], inf);
    queries.emplace_back(pivots[20], -1.0f);
    queries.emplace_back(pivots[20], std::numeric_limits<float>::quiet_NaN());
    for (const auto& [at, radius] : queries) {
        std::vector<size_t> walked;
        for (size_t i = 0; i < pivots.size(); ++i)
            if (engine::Vec3::Distance(pivots[i], at) < radius) walked.push_back(i);
        EXPECT_EQ(grid.Within(at, radius), walked) << at.x << ", " << at.z << " r " << radius;
        EXPECT_EQ(grid.FirstWithin(at, radius), walked.empty() ? game::PivotGrid::npos : walked.front());
    }
}

// Every piece's neighbour in every direction of its shape is the same with the index standing as
// without, over a jittered city of two districts with doubled and missing tiles.
TEST(NeighbourIndex, GivesTheNeighboursOfTheWalk) {
    RoadFixture f;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> jitter(-4.5f, 4.5f);
    std::uniform_int_distribution<int> shape(0, 3), chance(0, 9);
    std::vector<RoadObject*> pieces;
    for (int c = 0; c < 14; ++c)
        for (int r = 0; r < 14; ++r) {
            if (chance(random) == 0) continue;
            const AreaType area = c < 7 ? AreaType::Town : AreaType::Desert;
            const Vector3 at(16.0f * c + jitter(random), 0.0f, 16.0f * r + jitter(random));
            pieces.push_back(f.Piece(Type(shape(random)), at, 90.0f * float(shape(random)), area));
            if (chance(random) == 0) pieces.push_back(f.Piece(Type::Straight, at, 0.0f, area));
        }
    f.owner->UpdateRoads();

    std::vector<RoadObject*> walked, indexed;
    for (RoadObject* piece : pieces)
        for (const Vector3& side : piece->NeighbourDirections()) walked.push_back(piece->CheckForNeighborRoad(side));
    {
        game::NeighbourIndex index;
        for (RoadObject* piece : pieces)
            for (const Vector3& side : piece->NeighbourDirections())
                indexed.push_back(piece->CheckForNeighborRoad(side));
    }
    EXPECT_EQ(indexed, walked);
    // Both kinds of answer are in the sample: found and not found.
    const auto found = std::count_if(walked.begin(), walked.end(), [](RoadObject* p) { return p != nullptr; });
    EXPECT_GT(found, 100);
    EXPECT_GT(long(walked.size()) - found, 100);
    EXPECT_EQ(game::NeighbourIndex::Active(), nullptr);
}

}  // namespace
