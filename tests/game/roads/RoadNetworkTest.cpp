#include <gtest/gtest.h>

#include <vector>

#include "RoadFixture.h"

using namespace road_testing;
using engine::Vector3;
using State = game::RoadPoint::State;
using Type = game::RoadObject::RoadType;

namespace {

std::vector<RoadPoint*> Successors(const RoadPoint* p) {
    std::vector<RoadPoint*> out;
    for (const auto& r : p->connectedPoints) out.push_back(r.Get());
    return out;
}

// A neighbour's pivot must stand strictly less than 4 m from where the probe expects it.
TEST(RoadNetwork, NeighbourSearchStopsShortOfFourMetres) {
    struct Case {
        Vector3 offset;
        bool neighbour;
    };
    const Case cases[] = {
        {{0, 0, 3.99f}, true}, {{0, 0, 4.0f}, false}, {{3.99f, 0, 0}, true}, {{0, 0, -4.0f}, false}, {{0, 0, 0}, true}};
    for (const Case& c : cases) {
        RoadFixture f;
        RoadObject* piece = f.Piece(Type::Straight, {0, 0, 0});
        RoadObject* other = f.Piece(Type::Straight, Vector3(0, 0, 16) + c.offset);
        f.owner->UpdateRoads();
        EXPECT_EQ(piece->CheckForNeighborRoad(piece->transform().forward()), c.neighbour ? other : nullptr)
            << "offset " << c.offset.x << "," << c.offset.z;
    }
}

// The search follows the piece's own axes and shape: a corner looks forward and to its left only.
TEST(RoadNetwork, NeighbourDirectionsFollowShapeAndTurn) {
    RoadFixture f;
    RoadObject* corner = f.Piece(Type::Corner, {0, 0, 0}, 90.0f);  // forward +x, right -z
    RoadObject* east = f.Piece(Type::Straight, {16, 0, 0});
    RoadObject* north = f.Piece(Type::Straight, {0, 0, 16});
    f.Piece(Type::Straight, {0, 0, -16});
    f.Piece(Type::Straight, {-16, 0, 0});
    f.owner->UpdateRoads();
    std::vector<RoadObject*> found;
    for (const Vector3& side : corner->NeighbourDirections()) found.push_back(corner->CheckForNeighborRoad(side));
    EXPECT_EQ(found, (std::vector<RoadObject*>{east, north}));
}

TEST(RoadNetwork, ClosestRoadToKeepsListOrderOnTies) {
    RoadFixture f;
    RoadObject* first = f.Piece(Type::Straight, {-16, 0, 0});
    RoadObject* second = f.Piece(Type::Straight, {16, 0, 0});
    RoadPoint* a = f.Point(first, {8, 0, 1}, State::Out);
    f.Point(first, {8, 0, -1}, State::In);
    f.Point(second, {-8, 0, 0}, State::In);  // nearer as a point, but pieces rank by their pivot
    f.owner->UpdateRoads();
    // Both pivots 16 m away, both points of the first piece equally near: the earlier ones win.
    EXPECT_EQ(f.owner->ClosestRoadTo({0, 0, 0}, AreaType::Town), a);
}

TEST(RoadNetwork, ClosestRoadToSkipsPiecesWithoutPointsAndEmptyDistricts) {
    RoadFixture f;
    f.Piece(Type::Straight, {0, 0, 0});  // nearest, but nothing to drive to
    RoadObject* far = f.Piece(Type::Straight, {0, 0, 32});
    RoadPoint* p = f.Point(far, {0, 0, -6}, State::In);
    f.owner->UpdateRoads();
    EXPECT_EQ(f.owner->ClosestRoadTo({0, 0, 1}, AreaType::Town), p);
    EXPECT_EQ(f.owner->ClosestRoadTo({0, 0, 1}, AreaType::Desert), nullptr);
}

TEST(RoadNetwork, AreaListsFallBackToTown) {
    RoadFixture f;
    RoadObject* odd = f.Piece(Type::Straight, {0, 0, 0}, 0.0f, AreaType(7));
    RoadObject* desert = f.Piece(Type::Straight, {0, 0, 32}, 0.0f, AreaType::Desert);
    f.owner->UpdateRoads();
    EXPECT_EQ(&f.owner->RoadsDependingOnArea(AreaType(7)), &f.owner->childRoadsTown);
    EXPECT_EQ(&f.owner->RoadsDependingOnArea(AreaType(-1)), &f.owner->childRoadsTown);
    EXPECT_EQ(&f.owner->RoadsDependingOnArea(AreaType::Suburbs), &f.owner->childRoadsSuburbs);
    EXPECT_EQ(f.owner->childRoadsTown, std::vector<RoadObject*>{odd});
    EXPECT_EQ(f.owner->childRoadsDesert, std::vector<RoadObject*>{desert});
}

// Two straights end to end: each lane runs on into the next piece, once, however often the pass runs.
TEST(RoadNetwork, PassLinksLanesAcrossPiecesWithoutDuplicates) {
    RoadFixture f;
    RoadObject* south = f.Piece(Type::Straight, {0, 0, 0});
    RoadObject* north = f.Piece(Type::Straight, {0, 0, 16}, 180.0f);  // turned round: its back faces north
    auto s = f.TwoLanes(south);
    auto n = f.TwoLanes(north);
    f.owner->UpdateRoads();
    f.owner->UpdateRoads();
    north->UpdateRoad();
    // Northbound: south's out-front joins north's in-front (its back is the north end once turned).
    EXPECT_EQ(Successors(s.outFront), std::vector<RoadPoint*>{n.inFront});
    EXPECT_EQ(Successors(n.outFront), std::vector<RoadPoint*>{s.inFront});
    EXPECT_EQ(Successors(s.inBack), std::vector<RoadPoint*>{s.outFront});
    EXPECT_TRUE(s.outBack->connectedPoints.empty());  // nothing south of the first piece
}

TEST(RoadNetwork, StraightPointsLoseListsOfTwoOrMore) {
    RoadFixture f;
    RoadObject* piece = f.Piece(Type::Straight, {0, 0, 0});
    RoadObject* next = f.Piece(Type::Straight, {0, 0, 16});
    auto s = f.TwoLanes(piece);
    auto n = f.TwoLanes(next);
    s.outFront->connectedPoints = {s.outBack, s.inBack};  // two stale hand links
    s.inFront->connectedPoints = {s.inBack};              // one: kept
    f.owner->UpdateRoads();
    EXPECT_EQ(Successors(s.outFront), std::vector<RoadPoint*>{n.inBack});  // only the pass's own link
    EXPECT_EQ(Successors(s.inFront), std::vector<RoadPoint*>{s.inBack});

    // A corner keeps its hand-made forks.
    RoadFixture g;
    RoadObject* corner = g.Piece(Type::Corner, {0, 0, 0});
    RoadPoint* in = g.Point(corner, {0, 0, 6}, State::In);
    RoadPoint* x = g.Point(corner, {-6, 0, 0}, State::Out);
    RoadPoint* y = g.Point(corner, {0, 0, -6}, State::Out);
    in->connectedPoints = {x, y};
    g.owner->UpdateRoads();
    EXPECT_EQ(Successors(in), (std::vector<RoadPoint*>{x, y}));
}

TEST(RoadNetwork, StaleLinksAreDroppedAndPointlessPiecesMarked) {
    RoadFixture f;
    RoadObject* piece = f.Piece(Type::Corner, {0, 0, 0});
    RoadObject* empty = f.Piece(Type::Straight, {0, 0, 16});
    RoadPoint* in = f.Point(piece, {0, 0, 6}, State::In);
    RoadPoint* gone = f.Point(piece, {-6, 0, 0}, State::Out);
    RoadPoint* kept = f.Point(piece, {-6, 0, 2}, State::Out);
    in->connectedPoints = {gone, kept, gone};
    f.world.scene().Destroy(&gone->gameObject());
    f.world.Frame();
    f.owner->UpdateRoads();
    EXPECT_EQ(Successors(in), std::vector<RoadPoint*>{kept});
    EXPECT_EQ(piece->roadPoints.size(), 2u);
    EXPECT_TRUE(empty->notSpawnable);
    EXPECT_FALSE(piece->notSpawnable);
}

// One "point True/False" line per neighbour with points; none for a neighbour without points.
TEST(RoadNetwork, LogsOneLinePerNeighbour) {
    RoadFixture f;
    RoadObject* middle = f.Piece(Type::Intersection, {0, 0, 0});
    f.TwoLanes(middle);
    f.TwoLanes(f.Piece(Type::Straight, {0, 0, 16}));
    f.TwoLanes(f.Piece(Type::Straight, {0, 0, -16}));
    f.Piece(Type::Straight, {16, 0, 0});  // no points
    RoadObject* inOnly = f.Piece(Type::Straight, {-16, 0, 0}, 90.0f);
    f.Point(inOnly, {0, 0, 6}, State::In);
    f.owner->UpdateRoads();
    f.world.log().Clear();
    middle->UpdateRoad();
    EXPECT_EQ(f.PointLines(), 3);
    EXPECT_EQ(f.world.log().Count("point True"), 3);  // the middle has Out points towards all three

    f.world.log().Clear();
    inOnly->UpdateRoad();  // it has no Out point to lead into the middle
    EXPECT_EQ(f.PointLines(), 1);
    EXPECT_TRUE(f.world.log().Contains("point False"));
}

// A link whose end is missing is skipped with a warning and never stored as an empty successor.
TEST(RoadNetwork, MissingLinkEndIsSkippedAndLogged) {
    RoadFixture f;
    RoadObject* piece = f.Piece(Type::Straight, {0, 0, 0});
    RoadObject* next = f.Piece(Type::Straight, {0, 0, 16});
    RoadPoint* out = f.Point(piece, {2, 0, 6}, State::Out);  // piece has no In point
    auto n = f.TwoLanes(next);
    f.owner->UpdateRoads();
    EXPECT_EQ(Successors(out), std::vector<RoadPoint*>{n.inBack});
    for (RoadPoint* p : {n.inBack, n.outFront, n.inFront, n.outBack})
        for (const auto& link : p->connectedPoints) EXPECT_TRUE(link);
    EXPECT_TRUE(n.outBack->connectedPoints.empty());
    EXPECT_TRUE(f.world.log().Contains("Warning: RoadObject : no incoming link"));
}

// Pieces of different districts side by side are never linked; the odd-area piece is unlinked.
TEST(RoadNetwork, LinksNeverCrossDistricts) {
    RoadFixture f;
    auto a = f.TwoLanes(f.Piece(Type::Straight, {0, 0, 0}, 0.0f, AreaType::Town));
    auto b = f.TwoLanes(f.Piece(Type::Straight, {0, 0, 16}, 0.0f, AreaType::Suburbs));
    RoadObject* odd = f.Piece(Type::Straight, {0, 0, -16}, 0.0f, AreaType(5));  // listed with Town
    auto c = f.TwoLanes(odd);
    c.outFront->connectedPoints = {a.inBack};  // left over from an earlier layout
    f.owner->UpdateRoads();
    EXPECT_TRUE(a.outFront->connectedPoints.empty());
    EXPECT_TRUE(b.outBack->connectedPoints.empty());
    EXPECT_TRUE(c.outFront->connectedPoints.empty());
    EXPECT_EQ(Successors(a.outBack), std::vector<RoadPoint*>{});
}

TEST(RoadNetwork, ClosestPointWithRoleIgnoresOtherRolesAndNeedsStrictlyNearer) {
    RoadFixture f;
    RoadObject* piece = f.Piece(Type::Straight, {0, 0, 0});
    auto* target = f.world.Create("Target");
    target->transform().SetPosition({0, 0, 10});
    RoadPoint* middle = f.Point(piece, {0, 0, 9}, State::Middle);
    RoadPoint* first = f.Point(piece, {1, 0, 6}, State::Out);
    RoadPoint* tie = f.Point(piece, {-1, 0, 6}, State::Out);
    RoadPoint* nearer = f.Point(piece, {0, 0, 7}, State::Out);
    piece->Init();
    EXPECT_EQ(RoadObject::GetClosestRoadPoint({middle, first, tie}, target->transform(), State::Out), first);
    EXPECT_EQ(RoadObject::GetClosestRoadPoint(piece->roadPoints, target->transform(), State::Out), nearer);
    EXPECT_EQ(RoadObject::GetClosestRoadPoint(piece->roadPoints, target->transform(), State::In), nullptr);
}

}  // namespace
