// Civil cars at crossings and nose to nose: a queue at a red signal clears once it turns green,
// cars from crossing directions never share a crossing, and two cars meeting head-on in one lane
// do not wait for each other for ever.
#include <gtest/gtest.h>

#include "TrafficFixture.h"
#include "engine/camera/Camera.h"
#include "engine/random/Random.h"
#include "game/camera/CrossingView.h"
#include "game/roads/Crossing.h"
#include "game/roads/LaneFollower.h"
#include "game/roads/RoadNetwork.h"

using namespace traffic_testing;

namespace {

using Reason = game::LaneFollower::StopReason;

class CrossingTraffic : public TrafficFixture {
protected:
    // A straight road of `pieces` pieces along `direction` from `start`, one lane in that
    // direction: each piece's In 6 m before its pivot, its Out 6 m after. Returns the points in
    // driving order, linked one after another.
    std::vector<RoadPoint*> Road(const Vector3& start, const Vector3& direction, int pieces) {
        std::vector<RoadPoint*> points;
        for (int i = 0; i < pieces; ++i) {
            const Vector3 pivot = start + direction * (16.0f * float(i));
            RoadObject* piece = Piece(AreaType::Town, pivot);
            points.push_back(Point(piece, pivot - direction * 6.0f));
            points.push_back(Point(piece, pivot + direction * 6.0f));
        }
        for (size_t i = 0; i + 1 < points.size(); ++i) Link(points[i], {points[i + 1]});
        return points;
    }
    // A crossing piece at `pivot` whose two lanes (north along +z at x + 2, east along +x at
    // z - 2) cross in its middle; the roads leading in and out are built by the caller.
    RoadObject* CrossingPiece(const Vector3& pivot, RoadPoint::StateAxis northAxis, RoadPoint::StateAxis eastAxis) {
        RoadObject* piece = Piece(AreaType::Town, pivot, RoadObject::RoadType::Intersection);
        northIn = Point(piece, pivot + Vector3(2.0f, 0.0f, -6.0f));
        northOut = Point(piece, pivot + Vector3(2.0f, 0.0f, 6.0f));
        eastIn = Point(piece, pivot + Vector3(-6.0f, 0.0f, -2.0f));
        eastOut = Point(piece, pivot + Vector3(6.0f, 0.0f, -2.0f));
        northIn->state = eastIn->state = RoadPoint::State::In;
        northOut->state = eastOut->state = RoadPoint::State::Out;
        northIn->robotAxis = northAxis;
        eastIn->robotAxis = eastAxis;
        Link(northIn, {northOut});
        Link(eastIn, {eastOut});
        return piece;
    }
    static bool Inside(const Vehicle& car, const game::Crossing& crossing) {
        return crossing.IsExit(car.lane.currentTarget.Get());
    }
    // Two cars set off at once towards an open crossing whose paths cut each other, one going
    // north, one going east, and drive for 30 s.
    struct Meeting {
        Vehicle* northbound = nullptr;
        Vehicle* eastbound = nullptr;
        bool bothInside = false;  // at some moment both were inside the crossing
        bool yielded = false;     // one of them stopped to give way
    };
    Meeting MeetAtAnOpenCrossing(bool yields) {
        engine::Random::InitState(5);
        CrossingPiece(Vector3(0.0f, 0.0f, 0.0f), RoadPoint::StateAxis::None, RoadPoint::StateAxis::None);
        const std::vector<RoadPoint*> south = Road(Vector3(2.0f, 0.0f, -32.0f), Vector3(0, 0, 1), 2);
        const std::vector<RoadPoint*> north = Road(Vector3(2.0f, 0.0f, 32.0f), Vector3(0, 0, 1), 4);
        const std::vector<RoadPoint*> west = Road(Vector3(-32.0f, 0.0f, -2.0f), Vector3(1, 0, 0), 2);
        const std::vector<RoadPoint*> east = Road(Vector3(32.0f, 0.0f, -2.0f), Vector3(1, 0, 0), 4);
        Link(south.back(), {northIn});
        Link(northOut, {north.front()});
        Link(west.back(), {eastIn});
        Link(eastOut, {east.front()});
        game::CivilCarSettings settings;
        settings.yields = yields;
        Meeting m;
        m.northbound = Car(south[0], AreaType::Town, &settings);
        m.eastbound = Car(west[0], AreaType::Town, &settings);
        game::Crossing* crossing = world.scene().System<game::RoadNetwork>().CrossingOf(northIn);
        EXPECT_NE(crossing, nullptr);
        if (!crossing) return m;
        for (int step = 0; step < 50 * 30; ++step) {
            world.Frame(engine::Time::fixedDeltaTime());
            m.bothInside = m.bothInside || (Inside(*m.northbound, *crossing) && Inside(*m.eastbound, *crossing));
            m.yielded = m.yielded || m.northbound->lane.stopReason == Reason::Yield ||
                        m.eastbound->lane.stopReason == Reason::Yield;
        }
        return m;
    }
    RoadPoint *northIn = nullptr, *northOut = nullptr, *eastIn = nullptr, *eastOut = nullptr;
};

// Four cars queue at a red signal and pull away once it turns green (see below for how soon).
// While red, the first waits for the signal and the rest queue behind
// it, all of them held by the signal (the run report's stuck count leaves them out).
TEST_F(CrossingTraffic, AQueueAtARedSignalClearsOnceItTurnsGreen) {
    engine::Random::InitState(3);
    CrossingPiece(Vector3(-2.0f, 0.0f, 32.0f), RoadPoint::StateAxis::XRobot, RoadPoint::StateAxis::ZRobot);
    const std::vector<RoadPoint*> in = Road(Vector3(0.0f, 0.0f, -64.0f), Vector3(0, 0, 1), 6);  // up to z = 22
    const std::vector<RoadPoint*> out = Road(Vector3(0.0f, 0.0f, 48.0f), Vector3(0, 0, 1), 6);
    Link(in.back(), {northIn});
    Link(northOut, {out.front()});
    world.Frame();
    roads->StopAllRoutines();  // the test runs the signal itself
    roads->OnRobotAxisChange.Raise(RoadPoint::StateAxis::ZRobot);  // this road's entry is red
    std::vector<Vehicle*> cars;
    for (int i : {6, 4, 2, 0}) cars.push_back(Car(in[size_t(i)]));  // far enough back to be moving at their crash check
    world.RunFor(30.0);
    for (Vehicle* car : cars) {
        EXPECT_LT(car->transform().position().z, 26.0f);
        EXPECT_TRUE(car->HeldBySignal());
    }
    EXPECT_EQ(cars[0]->lane.stopReason, Reason::Signal);
    EXPECT_EQ(cars[3]->lane.stopReason, Reason::Queue);

    // Green 5 s, red 5 s, and so on, as the signal cycle runs: the first two are over the stop line
    // by the end of the second green phase, and the whole queue by the end of the fourth (a civil
    // car pulls away slowly, and one 5 s green lets about one car through).
    int greens = 0;
    auto over = [&](size_t count) {
        for (size_t i = 0; i < count; ++i)
            EXPECT_GT(cars[i]->transform().position().z, 26.5f) << "car " << i << " after " << greens << " greens";
    };
    for (int phase = 0; phase < 7; ++phase) {
        const bool green = phase % 2 == 0;
        roads->OnRobotAxisChange.Raise(green ? RoadPoint::StateAxis::XRobot : RoadPoint::StateAxis::ZRobot);
        world.RunFor(5.0);
        if (green && ++greens == 2) over(2);
    }
    over(4);
}

// The picture-taking view (--crossing-view) finds the queue at the red signal and looks down on
// it from above and behind, the head of the queue in the middle of the picture.
TEST_F(CrossingTraffic, TheCrossingViewLooksDownOnTheQueueAtARedSignal) {
    engine::Random::InitState(3);
    CrossingPiece(Vector3(-2.0f, 0.0f, 32.0f), RoadPoint::StateAxis::XRobot, RoadPoint::StateAxis::ZRobot);
    const std::vector<RoadPoint*> in = Road(Vector3(0.0f, 0.0f, -64.0f), Vector3(0, 0, 1), 6);
    Link(in.back(), {northIn});
    world.Frame();
    roads->StopAllRoutines();
    roads->OnRobotAxisChange.Raise(RoadPoint::StateAxis::ZRobot);  // red for the cars going north
    std::vector<Vehicle*> cars;
    for (int i : {6, 4, 2}) cars.push_back(Car(in[size_t(i)]));
    world.RunFor(30.0);
    ASSERT_EQ(cars[0]->lane.stopReason, Reason::Signal);

    engine::GameObject* eye = world.Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    const auto& view = world.scene().System<game::CrossingView>();
    world.Frame();
    const engine::Transform& camera = eye->transform();
    const Vector3 head = cars[0]->transform().position();
    EXPECT_NEAR(camera.position().y - head.y, view.height, 0.5f);
    EXPECT_LT(camera.position().z, head.z - view.back + 1.0f);  // behind the queue, looking on along it
    const Vector3 toHead = glm::normalize(head - camera.position());
    EXPECT_GT(glm::dot(camera.forward(), toHead), 0.97f);
}

// Two cars reach an open crossing at once, one going north, one going east, on paths that cross:
// at no moment are both inside it, and both get through.
TEST_F(CrossingTraffic, CarsFromCrossingDirectionsNeverBothEnter) {
    const Meeting meeting = MeetAtAnOpenCrossing(true);
    EXPECT_FALSE(meeting.bothInside);
    EXPECT_TRUE(meeting.yielded);
    EXPECT_GT(meeting.northbound->transform().position().z, 20.0f);
    EXPECT_GT(meeting.eastbound->transform().position().x, 20.0f);
}

// The same meeting with cars whose traffic settings say they do not yield: neither stops to give
// way (they may well meet in the middle).
TEST_F(CrossingTraffic, CarsSetNotToYieldNeverGiveWay) {
    EXPECT_FALSE(MeetAtAnOpenCrossing(false).yielded);
}

// Two cars in one lane, nose to nose (one came the wrong way): the one that stopped later backs
// off and tries again, then is put back on the road, well within 20 s.
TEST_F(CrossingTraffic, TwoCarsMeetingHeadOnInOneLaneResolveWithin20Seconds) {
    engine::Random::InitState(9);
    const std::vector<RoadPoint*> up = Road(Vector3(0.0f), Vector3(0, 0, 1), 4);
    const std::vector<RoadPoint*> down = Road(Vector3(0.0f, 0.0f, 48.0f), Vector3(0, 0, -1), 4);
    Vehicle* a = Car(up[0]);
    Vehicle* b = Car(down[1]);
    bool recovered = false;
    double lockedFor = 0.0, longestLock = 0.0;
    for (int step = 0; step < 50 * 40; ++step) {
        world.Frame(engine::Time::fixedDeltaTime());
        recovered = recovered || a->lane.stopReason == Reason::Recovering || b->lane.stopReason == Reason::Recovering;
        const float apart = glm::length(a->transform().position() - b->transform().position());
        const bool locked = apart < 12.0f && glm::length(a->rigid->velocity()) < 0.5f &&
                            glm::length(b->rigid->velocity()) < 0.5f;
        lockedFor = locked ? lockedFor + engine::Time::fixedDeltaTime() : 0.0;
        longestLock = std::max(longestLock, lockedFor);
    }
    EXPECT_TRUE(recovered);
    EXPECT_LT(longestLock, 20.0);
}

TEST(CrossingPaths, CrossWhenTheyCutEachOtherOnly) {
    using Path = game::Crossing::Path;
    struct Case {
        Path a, b;
        bool cross;
    } cases[] = {
        {{Vector3(2, 0, -6), Vector3(2, 0, 6)}, {Vector3(-6, 0, -2), Vector3(6, 0, -2)}, true},    // straight over straight
        {{Vector3(2, 0, -6), Vector3(2, 0, 6)}, {Vector3(-2, 0, 6), Vector3(-2, 0, -6)}, false},   // opposite lanes
        {{Vector3(2, 0, -6), Vector3(6, 0, -2)}, {Vector3(-2, 0, 6), Vector3(-2, 0, -6)}, false},  // a right turn
        {{Vector3(2, 0, -6), Vector3(-6, 0, 2)}, {Vector3(-2, 0, 6), Vector3(-2, 0, -6)}, true},   // a left turn
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::Crossing::Cross(c.a, c.b), c.cross);
        EXPECT_EQ(game::Crossing::Cross(c.b, c.a), c.cross);
    }
}

}  // namespace
