// Steering by pointing: the stick's screen direction is the way to go, the car comes round to it
// along the road that runs that way, and the choice is a stored preference that acts at once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/app/Application.h"
#include "engine/camera/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Joystick.h"
#include "game/core/ComfortSettings.h"
#include "game/roads/RoadObject.h"
#include "game/roads/RoadParent.h"
#include "game/roads/RoadPoint.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/PointSteering.h"
#include "game/vehicles/RoadAssist.h"
#include "support/OnTheRoad.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::ComfortSettings;
using game::PointSteering;

const Vector3 kNorth(0, 0, 1), kEast(1, 0, 0), kSouth(0, 0, -1);

TEST(PointSteering, TheStickPointsAWayOnTheScreenAndTheCarTurnsToIt) {
    // A camera looking north (tilted down: its forward is flattened).
    const Vector3 camForward = glm::normalize(Vector3(0, -1, 1)), camRight = kEast;
    EXPECT_NEAR(glm::length(PointSteering::WayFor(Vector2(0, 1), camForward, camRight) - kNorth), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(PointSteering::WayFor(Vector2(1, 0), camForward, camRight) - kEast), 0.0f, 1e-5f);
    EXPECT_EQ(PointSteering::WayFor(Vector2(0, 0), camForward, camRight), Vector3(0.0f));
    // The stick for a way is the way back.
    const Vector2 s = PointSteering::StickFor(glm::normalize(Vector3(-1, 0, 1)), camForward, camRight);
    EXPECT_NEAR(s.x, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(s.y, std::sqrt(0.5f), 1e-5f);

    struct Case {
        Vector3 aim;
        float turnSide;  // remembered before
        float steering, share;
    } cases[] = {
        {kNorth, 1.0f, 0.0f, 1.0f},                               // straight on
        {glm::normalize(Vector3(1, 0, 1)), 1.0f, 0.75f, 1.0f},    // 45 degrees right: 45/60 of a lock
        {glm::normalize(Vector3(-1, 0, 1)), 1.0f, -0.75f, 1.0f},  // and left
        {glm::normalize(Vector3(1, 0, -1)), 1.0f, 1.0f, 0.45f},   // well behind: full lock, slowed to turn
        {kSouth, -1.0f, -1.0f, 0.45f},                            // right behind: the side it turned to
        {glm::normalize(Vector3(0.2f, 0, -1)), -1.0f, -1.0f, 0.45f},  // slightly right, still that side
    };
    for (const Case& c : cases) {
        float side = c.turnSide;
        const PointSteering::Drive d = PointSteering::Toward(c.aim, 1.0f, kNorth, side);
        EXPECT_NEAR(d.steering, c.steering, 1e-3f) << c.aim.x << "," << c.aim.z;
        EXPECT_NEAR(d.speedShare, c.share, 1e-3f) << c.aim.x << "," << c.aim.z;
    }
    float side = 1.0f;
    EXPECT_EQ(PointSteering::Toward(kEast, 0.0f, kNorth, side).speedShare, 0.0f);  // the stick at rest
}

TEST(ComfortSettings, StoredInThePreferencesAndOutOfRangeReadsAsTheDefault) {
    testing_support::TestWorld world;
    EXPECT_EQ(ComfortSettings::steering(), ComfortSettings::Steering::CarRelative);
    EXPECT_EQ(ComfortSettings::stickSide(), ComfortSettings::StickSide::Floating);
    EXPECT_EQ(ComfortSettings::textSize(), 100);
    EXPECT_FALSE(ComfortSettings::reduceMotion());
    EXPECT_FALSE(ComfortSettings::plainHitBar());
    ComfortSettings::SetSteering(ComfortSettings::Steering::PointToSteer);
    ComfortSettings::SetStickSide(ComfortSettings::StickSide::Right);
    ComfortSettings::SetTextSize(150);
    ComfortSettings::SetReduceMotion(true);
    ComfortSettings::SetPlainHitBar(true);
    // A new run reads them back from the disk.
    {
        testing_support::TempDir elsewhere;
        engine::Application::SetPersistentDataPath(elsewhere.path());
        EXPECT_EQ(ComfortSettings::steering(), ComfortSettings::Steering::CarRelative);
    }
    engine::Application::SetPersistentDataPath(world.dataDir());
    EXPECT_EQ(ComfortSettings::steering(), ComfortSettings::Steering::PointToSteer);
    EXPECT_EQ(ComfortSettings::stickSide(), ComfortSettings::StickSide::Right);
    EXPECT_EQ(ComfortSettings::textSize(), 150);
    EXPECT_TRUE(ComfortSettings::reduceMotion());
    EXPECT_TRUE(ComfortSettings::plainHitBar());
    // A hand-edited file cannot pick a mode that does not exist.
    engine::PlayerPrefs::SetInt(ComfortSettings::kSteeringKey, 7);
    engine::PlayerPrefs::SetInt(ComfortSettings::kTextSizeKey, 400);
    engine::PlayerPrefs::SetInt(ComfortSettings::kReduceMotionKey, -1);
    EXPECT_EQ(ComfortSettings::steering(), ComfortSettings::Steering::CarRelative);
    EXPECT_EQ(ComfortSettings::textSize(), 100);
    EXPECT_FALSE(ComfortSettings::reduceMotion());
}

// Nearest flat distance from `p` to any lane point of the city.
float ToRoad(const Vector3& p) {
    float best = std::numeric_limits<float>::infinity();
    for (game::AreaType area : {game::AreaType::Town, game::AreaType::Suburbs, game::AreaType::Desert})
        for (game::RoadObject* piece : game::RoadParent::Instance()->RoadsDependingOnArea(area))
            for (game::RoadPoint* point : piece->roadPoints) {
                const Vector3 d = point->transform().position() - p;
                best = std::min(best, std::sqrt(d.x * d.x + d.z * d.z));
            }
    return best;
}

// On the road with the stick held 30 degrees off the street's line, the car keeps to the street
// and drives on along it; with the setting back to the default the same stick steers the car
// (the choice acts at once, in the middle of a drive).
TEST(PointSteeringGame, APointingThumbIsKeptOnTheStreetThatRunsItsWay) {
    testing_support::TestWorld world;
    ComfortSettings::SetSteering(ComfortSettings::Steering::PointToSteer);
    testing_support::LoadLevel(2, 5u);
    world.Frames(3);
    testing_support::LeaveGarage(world);
    auto* control = world.scene().FindFirst<game::CarUserControl>();
    ASSERT_TRUE(control && control->joystick && engine::Camera::main());
    const engine::Transform& view = engine::Camera::main()->transform();
    const Vector3 start = control->transform().position();
    const Vector3 street = glm::normalize(Vector3(control->transform().forward().x, 0, control->transform().forward().z));
    // 30 degrees to the right of the street's line, as the screen shows it.
    const float a = 30.0f * 0.0174533f;
    const Vector3 way(street.x * std::cos(a) + street.z * std::sin(a), 0, street.z * std::cos(a) - street.x * std::sin(a));
    const Vector2 stick = PointSteering::StickFor(way, view.forward(), view.right());
    float furthestOff = 0.0f;
    for (int frame = 0; frame < 360; ++frame) {  // 6 s
        control->joystick->SetDirection(stick);
        world.Frame();
        furthestOff = std::max(furthestOff, ToRoad(control->transform().position()));
    }
    const Vector3 moved = control->transform().position() - start;
    EXPECT_GT(glm::dot(Vector3(moved.x, 0, moved.z), street), 30.0f);  // on along the street
    EXPECT_LT(furthestOff, 8.0f);                                       // never off it into the blocks
    ComfortSettings::SetSteering(ComfortSettings::Steering::CarRelative);
    control->joystick->SetDirection(Vector2(1, 0));
    world.Frames(2);
    EXPECT_GT(control->lastSteering(), 0.9f);  // sideways on the stick is a full turn again
}

}  // namespace
