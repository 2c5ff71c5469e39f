// The lane follower's branch choices as the bot drives them: towards a goal, never into a way it
// avoids, and, choosing on arrival, with the goal where it is when the car reaches the fork.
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

}  // namespace
