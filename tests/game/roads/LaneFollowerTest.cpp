// The lane follower's branch choices as the bot drives them: towards a goal, never into a way it
// avoids, and, choosing on arrival, with the goal where it is when the car reaches the fork; and
// a point a civil car has just passed counts as reached, unless a red stop line holds it.
#include <gtest/gtest.h>

#include "RoadFixture.h"
#include "game/roads/LaneFollower.h"

using namespace road_testing;
using engine::Vector3;
using State = game::RoadPoint::State;
using Type = game::RoadObject::RoadType;
using game::LaneFollower;

namespace {

// a -> fork -> {left (x -10), right (x +10)}; left -> far.
struct Fork : RoadFixture {
    RoadObject* piece = Piece(Type::Intersection, {0, 0, 0});
    RoadPoint* a = Point(piece, {0, 0, -20}, State::In);
    RoadPoint* fork = Point(piece, {0, 0, 0}, State::Middle);
    RoadPoint* left = Point(piece, {-10, 0, 10}, State::Out);
    RoadPoint* right = Point(piece, {10, 0, 10}, State::Out);
    RoadPoint* far = Point(piece, {-10, 0, 40}, State::In);
    Fork() {
        a->connectedPoints.emplace_back(fork);
        fork->connectedPoints.emplace_back(left);
        fork->connectedPoints.emplace_back(right);
        left->connectedPoints.emplace_back(far);
    }
};

TEST(LaneFollower, TowardsAGoalTakesTheNearerBranchOnTheGroundAndNeverOneItAvoids) {
    Fork f;
    LaneFollower lane;
    lane.policy.branch = LaneFollower::Branch::TowardsGoal;
    lane.goal = Vector3(30, 50, 10);  // right of the fork, high above it: the height does not count
    EXPECT_EQ(lane.ChooseSuccessor(*f.fork), f.right);
    lane.goal = Vector3(-30, -50, 10);
    EXPECT_EQ(lane.ChooseSuccessor(*f.fork), f.left);
    lane.policy.avoids = [&](const RoadPoint& p) { return &p == f.left; };
    EXPECT_EQ(lane.ChooseSuccessor(*f.fork), f.right);  // the only way it may take
    lane.policy.avoids = [](const RoadPoint&) { return true; };
    EXPECT_EQ(lane.ChooseSuccessor(*f.fork), nullptr);  // every way shut: a dead end to it
}

TEST(LaneFollower, ChoosingOnArrivalTakesTheWayTowardsTheGoalWhereItIsThen) {
    Fork f;
    LaneFollower lane;
    lane.policy.branch = LaneFollower::Branch::TowardsGoal;
    lane.policy.choosesOnArrival = true;
    lane.goal = Vector3(-30, 0, 10);
    lane.StartAt(f.a);
    EXPECT_EQ(lane.currentTarget.Get(), f.a);
    EXPECT_FALSE(lane.futureTarget);
    lane.Advance();
    EXPECT_EQ(lane.currentTarget.Get(), f.fork);
    EXPECT_FALSE(lane.futureTarget);  // nothing chosen at the fork yet
    lane.goal = Vector3(30, 0, 10);   // the goal went right meanwhile
    lane.Advance();
    EXPECT_EQ(lane.currentTarget.Get(), f.right);
    lane.Advance();  // a dead end: it keeps driving to the last point
    EXPECT_EQ(lane.currentTarget.Get(), f.right);
}

// Two cars that overran their points nose to nose (each point a few metres behind it) waited for
// each other for ever: neither could turn round on the spot to reach its point.
TEST(LaneFollower, APointJustBehindTheCarIsPassedUnlessARedStopLineHoldsIt) {
    Fork f;
    LaneFollower lane;
    lane.policy.passedWithin = 5.0f;
    lane.StartAt(f.a);  // a at (0, 0, -20)
    const Vector3 north(0, 0, 1), south(0, 0, -1);
    struct Case {
        Vector3 at;
        Vector3 forward;
        LaneFollower::StopReason reason;
        bool mayAdvance;
    };
    const Case cases[] = {
        {{0, 1, -17}, north, LaneFollower::StopReason::None, true},     // 3 m past it
        {{0, 1, -23}, north, LaneFollower::StopReason::None, false},    // 3 m before it
        {{0, 1, -17}, south, LaneFollower::StopReason::None, false},    // 3 m before it, coming back
        {{0, 1, -14}, north, LaneFollower::StopReason::None, false},    // 6 m past: too far to count
        {{0, 1, -17}, north, LaneFollower::StopReason::Signal, false},  // rolled over a red stop line
        {{0, 1, -17}, north, LaneFollower::StopReason::Yield, true},    // over the line it gave way at: in already
        {{0, 1, -21}, north, LaneFollower::StopReason::Yield, false},   // at the line: it waits
    };
    for (const Case& c : cases) {
        lane.stopReason = c.reason;
        EXPECT_EQ(lane.MayAdvance(c.at, c.forward, 0.0f), c.mayAdvance)
            << "at z " << c.at.z << " heading " << c.forward.z << " " << LaneFollower::ReasonName(c.reason);
    }
    lane.policy.passedWithin = 0.0f;
    lane.stopReason = LaneFollower::StopReason::None;
    EXPECT_FALSE(lane.MayAdvance(Vector3(0, 1, -17), north, 0.0f));  // off: only arriving counts
}

}  // namespace
