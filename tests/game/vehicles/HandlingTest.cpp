#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "game/roads/RoadParent.h"
#include "game/scene/GameScene.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Metres from `p` to the nearest stretch of lane (a point and one of its successors), over the
// whole city: within 2 m of a lane line is the asphalt.
float DistanceToLane(const Vector3& p) {
    float best = std::numeric_limits<float>::infinity();
    game::RoadParent* roads = game::RoadParent::Instance();
    for (game::AreaType area : {game::AreaType::Town, game::AreaType::Suburbs, game::AreaType::Desert})
        for (game::RoadObject* piece : roads->RoadsDependingOnArea(area))
            for (game::RoadPoint* point : piece->roadPoints)
                for (size_t i = 0; i < point->connectedPoints.size(); ++i) {
                    game::RoadPoint* next = point->Connected(i);
                    if (!next) continue;
                    Vector2 a(point->transform().position().x, point->transform().position().z);
                    Vector2 b(next->transform().position().x, next->transform().position().z);
                    Vector2 q(p.x, p.z);
                    Vector2 ab = b - a;
                    float t = glm::dot(ab, ab) > 0 ? glm::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0;
                    best = std::min(best, glm::length(q - (a + ab * t)));
                }
    return best;
}

struct Scene1 {
    testing_support::TestWorld world;
    GameObject* car = nullptr;
    Joystick* stick = nullptr;
    Rigidbody* body = nullptr;
    Scene1() {
        game::RegisterScenes();
        SceneManager::LoadSceneNow(game::kGameSceneIndex);
        car = world.scene().FindObject("Player Car");
        stick = world.scene().FindFirst<Joystick>(true);
        body = car->GetComponent<Rigidbody>();
        world.Frame();  // the car stands on the level's start from the first frame
    }
    float speed() const { return glm::length(body->velocity()); }
    // The centre of the first crossing ahead of the car on its street.
    Vector3 CrossingAhead() const {
        const Vector3 at = car->transform().position(), ahead = car->transform().forward();
        Vector3 best = at + ahead * 30.0f;
        float nearest = 1e9f;
        game::RoadParent* roads = game::RoadParent::Instance();
        for (game::AreaType area : {game::AreaType::Town, game::AreaType::Suburbs, game::AreaType::Desert})
            for (game::RoadObject* piece : roads->RoadsDependingOnArea(area)) {
                if (piece->roadType != game::RoadObject::RoadType::Intersection) continue;
                const Vector3 to = piece->transform().position() - at;
                const float along = glm::dot(to, ahead);
                if (along > 5.0f && glm::length(to - ahead * along) < 6.0f && along < nearest) {
                    nearest = along;
                    best = piece->transform().position();
                }
            }
        best.y = at.y;
        return best;
    }
};

// A player at level 1's start holds the stick up to the crossing ahead, and there drags it right
// (still a little up) to turn into the cross street, then steers along it with the stick up. At
// the speed the car has reached by then the turn is made on the asphalt and the car drives on.
struct TurnRun {
    float entrySpeed = 0;  // m/s when the stick goes right
    float worstLane = 0;   // m, furthest from a lane line
    float heading = 0;     // degrees turned at the end
    float exitSpeed = 0;   // m/s at the end
};

TurnRun TurnRightAtTheFirstCrossing(float steerBefore, Vector2 turnStick, float approachSpeed = 1e9f) {
    Scene1 s;
    TurnRun run;
    const Vector3 ahead = s.car->transform().forward();
    const Vector3 right = s.car->transform().right();
    const Vector3 crossing = s.CrossingAhead();
    s.world.RunFor(0.5);
    while (glm::dot(crossing - s.car->transform().position(), ahead) > steerBefore) {
        // Stick up; to hold a lower speed a person eases it back as the car gets there.
        s.stick->SetDirection({0, glm::clamp((approachSpeed - s.speed()) * 0.5f, 0.0f, 1.0f)});
        s.world.Frame();
    }
    run.entrySpeed = s.speed();
    bool turning = true;
    // Until 20 m into the cross street (it ends at a block 48 m on), or 4 s.
    for (double t0 = Time::timeAsDouble();
         Time::timeAsDouble() - t0 < 4.0 && glm::dot(s.car->transform().position() - crossing, right) < 20.0f;) {
        const Vector3 f = s.car->transform().forward();
        const float turned = Vec3::Angle(f, ahead) * (glm::dot(f, right) >= 0 ? 1.0f : -1.0f);
        if (turned > 65.0f) turning = false;
        // Out of the turn a person holds the car along the new street.
        s.stick->SetDirection(turning ? turnStick : Vector2(glm::clamp((90.0f - turned) / 25.0f, -1.0f, 1.0f), 1.0f));
        s.world.Frame();
        run.worstLane = std::max(run.worstLane, DistanceToLane(s.car->transform().position()));
        run.heading = turned;
    }
    run.exitSpeed = s.speed();
    return run;
}

}  // namespace

TEST(Handling, RightAngleTurnAtACrossingFromCruisingSpeed) {
    struct Case {
        float approachSpeed;  // m/s the player holds on the way
        float steerBefore;    // m before the crossing's centre where the stick goes sideways
        Vector2 stick;        // the stick through the turn
    };
    const float cruise = 13.0f;  // m/s, about 47 km/h: a brisk town pace, faster than the racers' average
    const Case cases[] = {{cruise, 6.0f, {1.0f, 0.0f}},
                          {cruise, 8.0f, {1.0f, 0.0f}},
                          {cruise, 6.0f, {0.9f, 0.45f}},
                          {cruise, 8.0f, {0.9f, 0.45f}},
                          // Slow, half a drag sideways is enough.
                          {5.0f, 5.0f, {0.5f, 0.3f}}};
    for (const Case& c : cases) {
        TurnRun run = TurnRightAtTheFirstCrossing(c.steerBefore, c.stick, c.approachSpeed);
        std::string what = "approach " + std::to_string(c.approachSpeed) + " m/s, turning " +
                           std::to_string(c.steerBefore) + " m before the crossing, stick (" +
                           std::to_string(c.stick.x) + ", " + std::to_string(c.stick.y) + ")";
        EXPECT_GT(run.entrySpeed, c.approachSpeed - 1.5f) << what;  // it really came at that speed
        EXPECT_LT(run.worstLane, 2.5f) << what;                     // never off the asphalt
        EXPECT_NEAR(run.heading, 90.0f, 12.0f) << what;             // along the cross street
        EXPECT_GT(run.exitSpeed, 8.0f) << what;                     // and driving on, not stopped against a wall
    }
}

// Let go at cruising speed, the car slows to a walking pace within three blocks instead of
// coasting on down the street.
TEST(Handling, LetGoTheCarSlowsWithinThreeBlocks) {
    Scene1 s;
    s.world.RunFor(0.5);
    s.stick->SetDirection({0, 1});
    s.world.RunFor(2.5);
    const float cruising = s.speed();
    const Vector3 from = s.car->transform().position();
    s.stick->SetDirection({0, 0});
    const double t0 = Time::timeAsDouble();
    while (s.speed() > 3.0f && Time::timeAsDouble() - t0 < 20.0) s.world.Frame();
    EXPECT_GT(cruising, 12.0f);
    EXPECT_LT(s.speed(), 3.0f);
    EXPECT_LT(glm::length(s.car->transform().position() - from), 48.0f);
}

// Pushed nose first into a house wall at an angle, the car backs out with the stick pulled back and
// to the side that swings its nose round to the street, then drives away along the street: it is
// never pinned against the wall.
TEST(Handling, DrivesOutOfAWallContactBySteeringAndReversing) {
    Scene1 s;
    const Vector3 street = s.car->transform().forward();  // the way the start's street runs
    const Vector3 lane = s.car->transform().position();   // a point on its right-hand lane
    s.world.RunFor(0.5);
    // Across the crossing ahead and on, then sharp right across the pavement into a building.
    s.stick->SetDirection({0, 1});
    s.world.RunFor(2.0);
    s.stick->SetDirection({0.8f, 0.6f});
    s.world.RunFor(1.2);
    s.stick->SetDirection({0, 1});
    s.world.RunFor(2.0);
    const Vector3 pinned = s.car->transform().position();
    ASSERT_GT(DistanceToLane(pinned), 3.0f) << "the car should have left the road into the wall";
    ASSERT_LT(s.speed(), 2.0f);

    // How far the nose has to turn to point along the street (positive: to the right).
    auto error = [&] {
        const Vector3 f = s.car->transform().forward();
        return Vec3::Angle(f, street) * (glm::dot(glm::cross(f, street), Vec3::up) >= 0 ? 1.0f : -1.0f);
    };
    double t0 = Time::timeAsDouble();
    while (Time::timeAsDouble() - t0 < 3.0 && std::fabs(error()) > 25.0f) {
        s.stick->SetDirection({-glm::clamp(error() / 25.0f, -1.0f, 1.0f), -1.0f});  // backing: the wheel the other way
        s.world.Frame();
    }
    const double backing = Time::timeAsDouble() - t0;
    const Vector3 backed = s.car->transform().position();
    EXPECT_LT(std::fabs(error()), 25.0f) << "still facing the wall after " << backing << " s of backing out";
    t0 = Time::timeAsDouble();
    // Forward again, steering for the lane 12 m ahead.
    while (Time::timeAsDouble() - t0 < 3.5) {
        const Vector3 p = s.car->transform().position();
        const Vector3 aim = lane + street * (glm::dot(p - lane, street) + 12.0f) - p;
        const Vector3 f = s.car->transform().forward();
        const float off =
            Vec3::Angle(f, Vector3(aim.x, 0, aim.z)) * (glm::dot(glm::cross(f, aim), Vec3::up) >= 0 ? 1.0f : -1.0f);
        s.stick->SetDirection({glm::clamp(off / 25.0f, -1.0f, 1.0f), 1.0f});
        s.world.Frame();
    }
    const Vector3 away = s.car->transform().position();
    EXPECT_GT(glm::dot(away - backed, street), 10.0f);  // on along the street
    EXPECT_LT(std::fabs(error()), 15.0f);
    EXPECT_LT(DistanceToLane(away), 2.5f);  // back on the road
    EXPECT_GT(s.speed(), 6.0f);
}
