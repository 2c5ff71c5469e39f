#include <gtest/gtest.h>

#include <vector>

#include "RoadFixture.h"
#include "engine/time/Time.h"

using namespace road_testing;
using Axis = game::RoadPoint::StateAxis;
using State = game::RoadPoint::State;
using Type = game::RoadObject::RoadType;

namespace {

struct SignalFixture : RoadFixture {
    RoadObject* crossingA = Piece(Type::Intersection, {0, 0, 0});
    RoadObject* crossingB = Piece(Type::Intersection, {64, 0, 0});
    RoadPoint* zA = Point(crossingA, {2, 0, -6}, State::In, Axis::ZRobot);
    RoadPoint* zB = Point(crossingB, {2, 0, -6}, State::In, Axis::ZRobot);
    RoadPoint* xA = Point(crossingA, {6, 0, 2}, State::In, Axis::XRobot);
    RoadPoint* none = Point(crossingA, {2, 0, 6}, State::Out);
    std::vector<std::pair<double, Axis>> raises;

    SignalFixture() {
        owner->OnRobotAxisChange.Add([this](Axis a) { raises.emplace_back(engine::Time::timeAsDouble(), a); });
        zA->go = zB->go = xA->go = false;
        none->go = false;  // authored closed; no signal ever opens it
    }
};

// The first raise is ZRobot, inside the owner's start-up; then the axes swap every 5 s of game time.
TEST(SignalCycle, StartsWithZAndSwapsEveryFiveSeconds) {
    SignalFixture f;
    f.world.Frame();
    ASSERT_EQ(f.raises.size(), 1u);
    EXPECT_EQ(f.raises[0].second, Axis::ZRobot);
    EXPECT_TRUE(f.zA->go);
    EXPECT_TRUE(f.zB->go);
    EXPECT_FALSE(f.xA->go);

    f.world.RunFor(4.9);
    EXPECT_EQ(f.raises.size(), 1u);
    f.world.RunFor(0.2);
    ASSERT_EQ(f.raises.size(), 2u);
    EXPECT_EQ(f.raises[1].second, Axis::XRobot);
    // Every crossing switches at the same instant.
    EXPECT_FALSE(f.zA->go);
    EXPECT_FALSE(f.zB->go);
    EXPECT_TRUE(f.xA->go);

    f.world.RunFor(25.0);
    ASSERT_GE(f.raises.size(), 6u);
    for (size_t i = 1; i < f.raises.size(); ++i) {
        EXPECT_NEAR(f.raises[i].first - f.raises[i - 1].first, 5.0, 0.05);
        EXPECT_NE(f.raises[i].second, f.raises[i - 1].second);
    }
    EXPECT_FALSE(f.none->go);
}

// Phases are game time: slowed down they last longer in real time, paused they never end.
TEST(SignalCycle, PhasesFollowGameTime) {
    SignalFixture f;
    f.world.Frame();
    engine::Time::setTimeScale(0.5f);
    f.world.RunFor(4.0);  // 8 s of frames
    EXPECT_EQ(f.raises.size(), 1u);
    f.world.RunFor(1.1);
    EXPECT_EQ(f.raises.size(), 2u);

    engine::Time::setTimeScale(0.0f);
    f.world.Frames(60 * 20);
    EXPECT_EQ(f.raises.size(), 2u);
    engine::Time::setTimeScale(1.0f);
}

// A point that joins after the first ZRobot raise keeps its authored flag until the XRobot raise.
TEST(SignalCycle, LateSubscriberWaitsForTheNextRaise) {
    SignalFixture f;
    f.world.Frame();
    RoadPoint* late = f.Point(f.crossingB, {-2, 0, 6}, State::In, Axis::ZRobot);
    late->go = false;
    f.world.RunFor(4.5);
    EXPECT_FALSE(late->go);
    f.world.RunFor(0.6);
    EXPECT_FALSE(late->go);  // the XRobot raise closes it (again)
    f.world.RunFor(5.0);
    EXPECT_TRUE(late->go);  // and the next ZRobot raise opens it
}

// Deactivating the owner stops the cycle; activating it again starts a fresh one, without doubling.
TEST(SignalCycle, RestartsOnceWhenTheOwnerComesBack) {
    SignalFixture f;
    f.world.Frame();
    f.owner->gameObject().SetActive(false);
    f.world.RunFor(12.0);
    EXPECT_EQ(f.raises.size(), 1u);
    f.owner->gameObject().SetActive(true);
    f.world.Frame();
    f.owner->SetEnabled(false);
    f.owner->SetEnabled(true);
    f.world.RunFor(9.0);
    ASSERT_EQ(f.raises.size(), 3u);  // Z at return, X 5 s later
    EXPECT_EQ(f.raises[1].second, Axis::ZRobot);
    EXPECT_EQ(f.raises[2].second, Axis::XRobot);
}

}  // namespace
