// The fenced world on the 16 m grid: who owns which cell, where the fences and border walls
// stand and what counts as inside them, on a tiny hand-made city and on the shipped one.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/roads/CityData.h"
#include "game/roads/CityFootprint.h"

using engine::Vector3;
using game::AreaType;
using game::CityData;
using game::CityFootprint;

namespace {

// Town: 3 x 2 cells, world cells i 0..2, j 0..1. Suburbs: 3 x 2 just north, i 0..2, j 2..3.
// Their rings overlap in the lots beside the border (j = 2 at i = -1 and 3), which go to Town,
// listed first. One gate: between Town's middle cell of its north row and the Suburbs' above.
// The whole world is then the 5 x 6 block i -1..3, j -1..4 (x -24..56, z -24..72).
CityData TinyCity() {
    CityData city;
    CityData::District town;
    town.area = AreaType::Town;
    town.originX = 0;
    town.originZ = 16;
    town.rows = {"###", "..."};
    CityData::District suburbs = town;
    suburbs.area = AreaType::Suburbs;
    suburbs.originZ = 48;
    city.districts = {town, suburbs};
    CityData::Wall gate;
    gate.type = AreaType::Suburbs;
    gate.areaBehind = AreaType::Town;
    gate.levelUnlock = 5;
    gate.position = Vector3(16, 0, 24);
    gate.rotation = engine::Quat::LookRotation(Vector3(0, 0, 1));
    city.walls = {gate};
    return city;
}

Vector3 At(float x, float z) {
    return Vector3(x, 0.7f, z);
}

TEST(CityFootprint, OwnersMapsFirstThenRingsInTheOrderListed) {
    const CityFootprint f = CityFootprint::FromCity(TinyCity());
    struct Case {
        float x, z;
        bool inWorld;
        AreaType owner;
    } cases[] = {
        {16, 16, true, AreaType::Town},      // Town's map
        {16, 32, true, AreaType::Suburbs},   // the Suburbs' map, across the gate
        {-16, 32, true, AreaType::Town},     // a lot both rings share
        {48, 32, true, AreaType::Town},      // the same on the east side
        {-16, 48, true, AreaType::Suburbs},  // the Suburbs' own ring
        {16, -16, true, AreaType::Town},     // Town's ring, south
        {-40, 0, false, AreaType::Town},     // beyond the west fence
        {16, 80, false, AreaType::Town},     // beyond the north fence
        {64, 64, false, AreaType::Town},     // off the corner
    };
    for (const Case& c : cases) {
        AreaType area = AreaType::Desert;
        EXPECT_EQ(f.Owner(At(c.x, c.z), area), c.inWorld) << c.x << ", " << c.z;
        if (c.inWorld) {
            EXPECT_EQ(area, c.owner) << c.x << ", " << c.z;
        }
    }
}

// Fences 2 m thick stand centred on the edges; their thickness is outside, and so is the corner
// where two walls meet. The gate's 16 m edge is open apart from the ends of the walls beside it.
TEST(CityFootprint, ContainsStopsAtTheFencesBordersAndTheirCorners) {
    const CityFootprint f = CityFootprint::FromCity(TinyCity());
    struct Case {
        float x, z;
        bool inside;
        const char* what;
    } cases[] = {
        {-22.5f, 0, true, "west edge, just clear of the fence"},
        {-23.5f, 0, false, "west edge, in the fence"},
        {-24.5f, 0, false, "west edge, beyond it"},
        {54.5f, 70.5f, true, "north-east corner, clear of both fences"},
        {55.5f, 66.0f, false, "north-east corner, in the east fence"},
        {50.0f, 71.5f, false, "north-east corner, in the north fence"},
        {0, 23.5f, false, "Town side of the border"},
        {0, 24.5f, false, "Suburbs side of the border"},
        {0, 25.5f, true, "Suburbs, clear of the border"},
        {16, 23.5f, true, "in the gate"},
        {16, 24.5f, true, "in the gate, the other side"},
        {9.5f, 24.5f, true, "in the gate, beside the wall's end"},
        {8.5f, 24.5f, false, "the end of the border wall beside the gate"},
        {23.5f, 23.5f, false, "the end of the wall at the gate's other side"},
        // The border turns round the shared lot at i = -1, j = 2 (Town's): x = -8 up to z = 40.
        {-8.5f, 22.5f, true, "Town's lot beside the border's turn"},
        {-8.5f, 23.5f, false, "the border's inside corner, from the Town lot"},
        {-7.5f, 23.5f, false, "the border's inside corner, from Town's map"},
        {-8.5f, 30.0f, false, "in the border between the shared lot and the Suburbs"},
        {-9.5f, 30.0f, true, "in the shared lot"},
        {-16.0f, 39.5f, false, "the border north of the shared lot"},
        {-16.0f, 41.5f, true, "the Suburbs' ring beyond it"},
    };
    for (const Case& c : cases) EXPECT_EQ(f.Contains(At(c.x, c.z)), c.inside) << c.what;
}

TEST(CityFootprint, FencesRunRoundTheWorldAndBordersStopAtTheGate) {
    const CityFootprint f = CityFootprint::FromCity(TinyCity());
    float edge = 0.0f, border = 0.0f;
    int borderRuns = 0;
    for (const CityFootprint::Fence& run : f.Fences()) {
        EXPECT_NEAR(glm::length(run.inward), 1.0f, 1e-5f);
        // The inward side of a run is the world's (or for a border, its `inside` district's).
        AreaType area;
        const Vector3 middle = (run.from + run.to) * 0.5f;
        ASSERT_TRUE(f.Owner(middle + run.inward * 4.0f, area));
        EXPECT_EQ(area, run.inside);
        if (run.border) {
            border += run.length();
            ++borderRuns;
            ASSERT_TRUE(f.Owner(middle - run.inward * 4.0f, area));
            EXPECT_EQ(area, run.outside);
            EXPECT_NE(run.inside, run.outside);
            // Nothing stands across the gate's edge (x 8..24 on z = 24).
            const bool onGateLine = run.from.z == 24.0f && run.to.z == 24.0f;
            if (onGateLine) {
                EXPECT_TRUE(run.to.x <= 8.0f || run.from.x >= 24.0f) << run.from.x << ".." << run.to.x;
            }
        } else {
            edge += run.length();
            EXPECT_FALSE(f.Owner(middle - run.inward * 4.0f, area));
        }
    }
    EXPECT_FLOAT_EQ(edge, 2.0f * (80.0f + 96.0f));
    // z = 24 either side of the gate, x = -8 and x = 40 beside the shared lots, z = 40 above them.
    EXPECT_FLOAT_EQ(border, 6 * 16.0f);
    EXPECT_EQ(borderRuns, 6);
}

TEST(CityFootprint, SkirtCoversTheGroundBeyondTheFencesInTheNearestDistrictsLook) {
    const CityFootprint f = CityFootprint::FromCity(TinyCity());
    const float reach = 200.0f;
    const std::vector<CityFootprint::Patch> skirt = f.Skirt(reach);
    float area = 0.0f;
    for (const CityFootprint::Patch& p : skirt) {
        area += (p.x1 - p.x0) * (p.z1 - p.z0);
        AreaType owner;
        EXPECT_FALSE(f.Owner(At((p.x0 + p.x1) / 2, (p.z0 + p.z1) / 2), owner));
    }
    EXPECT_FLOAT_EQ(area, (80.0f + 2 * reach) * (96.0f + 2 * reach) - 80.0f * 96.0f);
    EXPECT_LE(skirt.size(), 40u);  // a handful of quads, not a tile per cell
    const auto lookAt = [&skirt](float x, float z) {
        for (const CityFootprint::Patch& p : skirt)
            if (x > p.x0 && x < p.x1 && z > p.z0 && z < p.z1) return p.area;
        ADD_FAILURE() << "no skirt at " << x << ", " << z;
        return AreaType::Desert;
    };
    EXPECT_EQ(lookAt(-100, 0), AreaType::Town);
    EXPECT_EQ(lookAt(16, 150), AreaType::Suburbs);
    EXPECT_EQ(lookAt(16, -100), AreaType::Town);
}

TEST(CityFootprint, RefusesCitiesOffTheGridAndWallsBetweenNoNeighbours) {
    CityData offGrid = TinyCity();
    offGrid.districts[1].originX = 4.0f;
    EXPECT_THROW(CityFootprint::FromCity(offGrid), std::runtime_error);
    CityData stray = TinyCity();
    stray.walls[0].position = Vector3(16, 0, 16);  // the middle of a cell, not an edge
    EXPECT_THROW(CityFootprint::FromCity(stray), std::runtime_error);
    CityData outside = TinyCity();
    outside.walls[0].position = Vector3(16, 0, 72);  // on the world's north edge
    EXPECT_THROW(CityFootprint::FromCity(outside), std::runtime_error);
}

// Every road of the shipped city lies inside the fences, in its own district, and each area wall
// stands in a gap of its border.
TEST(CityFootprint, ShippedRoadsLieInsideInTheirOwnDistricts) {
    const CityData& city = CityData::Shipped();
    const CityFootprint& f = CityFootprint::Shipped();
    for (const CityData::Piece& piece : city.pieces) {
        AreaType area;
        ASSERT_TRUE(f.Owner(piece.position, area)) << piece.column << ", " << piece.row;
        EXPECT_EQ(area, piece.area) << AreaName(piece.area) << " " << piece.column << ", " << piece.row;
        // The asphalt across the piece: 4 m either side of the centre, both ways.
        for (const Vector3& d : {Vector3(4, 0, 0), Vector3(-4, 0, 0), Vector3(0, 0, 4), Vector3(0, 0, -4)})
            EXPECT_TRUE(f.Contains(piece.position + d))
                << AreaName(piece.area) << " " << piece.column << ", " << piece.row;
    }
    for (const CityData::Wall& wall : city.walls) {
        const Vector3 ahead = wall.rotation * Vector3(0, 0, 1), across = wall.rotation * Vector3(1, 0, 0);
        for (float side : {-6.5f, 0.0f, 6.5f}) EXPECT_TRUE(f.Contains(wall.position + across * side));
        AreaType front, back;
        ASSERT_TRUE(f.Owner(wall.position + ahead * 2.0f, front));
        ASSERT_TRUE(f.Owner(wall.position - ahead * 2.0f, back));
        EXPECT_EQ(front, wall.type);
        EXPECT_EQ(back, wall.areaBehind);
    }
}

}  // namespace
