// The player's car driven flat out into the edge of the map, into the walls between districts and
// into the shut area gates, from several angles: it ends where it started, inside the fences and in
// its own district, on every frame. An open gate still lets it through and reports the district.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/GameData.h"
#include "game/racers/RacerAI.h"
#include "game/roads/CityData.h"
#include "game/roads/CityFootprint.h"
#include "game/scene/GameScene.h"
#include "game/services/NubeloSdk.h"
#include "game/traffic/BlockingWall.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/CarUserControl.h"
#include "support/TestWorld.h"

using engine::Vector3;
using game::AreaType;
using game::CityFootprint;

namespace {

constexpr float kFullSpeed = 30.0f;  // m/s, the fastest a fully upgraded car goes

// The city at `level` with its fences, walls and the player's car, the stick in the player's hand.
// No lots (their buildings would stop the car before it reached the fence), racers or traffic.
struct EdgeScene {
    testing_support::TestWorld world;
    engine::GameObject* car = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Joystick* stick = nullptr;
    game::CarUserControl* control = nullptr;
    const CityFootprint& footprint = CityFootprint::Shipped();

    explicit EdgeScene(int level) {
        engine::Scene& scene = world.scene();
        {
            engine::Scene::ConstructionScope building(scene);
            game::BuildSpine(scene);
            game::GameData::Instance()->SetLevel(level);
            game::BuildCity(scene);
            game::BuildCityArt(scene);
            game::BuildWorldEdge(scene);
            game::BuildVehicles(scene);
            game::BuildTraffic(scene);
            engine::GameObject* canvas = engine::UiBuilder::Canvas(scene, "HUD");
            stick = engine::UiBuilder::MakeJoystick(canvas->transform(), "Joystick", 620.0f,
                                                    engine::Vector2(0.0f, 260.0f), 300.0f);
        }
        scene.FindObject("City Lots")->SetActive(false);
        car = scene.FindObject("Player Car");
        body = car->GetComponent<engine::Rigidbody>();
        control = car->GetComponent<game::CarUserControl>();
        control->joystick = stick;
        world.Frame();
        control->currentSpeedLimit = 80.0f;  // mph: a little over full speed
    }

    float Speed() const { return glm::length(body->velocity()); }

    // Puts the car at `start` facing `target`, already at full speed with the stick held up (as
    // if it had been driven there flat out).
    Vector3 Launch(const Vector3& start, const Vector3& target) {
        const Vector3 heading = glm::normalize(Vector3(target.x - start.x, 0.0f, target.z - start.z));
        car->transform().SetPositionAndRotation(Vector3(start.x, 0.6f, start.z), engine::Quat::LookRotation(heading));
        body->SetAngularVelocity(Vector3(0.0f));
        body->SetVelocity(heading * kFullSpeed);
        car->GetComponent<game::CarController>()->m_Topspeed = control->currentSpeedLimit;
        stick->SetDirection({0.0f, 1.0f});
        return heading;
    }

    // Puts the car at `start` facing `target`, already at full speed, then holds the stick up for
    // `seconds`; a test failure at the first frame it stands outside the fences or outside `area`.
    struct Run {
        float impactSpeed = 0.0f;  // m/s, the fastest in the last metres before `target`
        float closest = 1e9f;      // m, the nearest the car's centre came to `target`, along the way in
    };
    Run Drive(const Vector3& start, const Vector3& target, AreaType area, double seconds, const std::string& what) {
        Run run;
        const Vector3 heading = Launch(start, target);
        for (double t = 0.0; t < seconds; t += engine::Application::kHeadlessFrame) {
            world.Frame();
            const Vector3 p = car->transform().position();
            const float toTarget = glm::dot(Vector3(target.x - p.x, 0.0f, target.z - p.z), heading);
            if (toTarget > 0.0f && toTarget < 6.0f) run.impactSpeed = std::max(run.impactSpeed, Speed());
            run.closest = std::min(run.closest, toTarget);
            AreaType owner = AreaType::Town;
            if (!footprint.Contains(p) || !footprint.Owner(p, owner) || owner != area) {
                ADD_FAILURE() << what << ": at " << t << " s the car stands at (" << p.x << ", " << p.z << ") in "
                              << (footprint.Owner(p, owner) ? game::AreaName(owner) : "the void");
                break;
            }
        }
        stick->SetDirection({0.0f, 0.0f});
        return run;
    }
};

// Drives at `target` on a wall whose inward normal is `inward`, from `distance` metres away, head
// on and at 30 and 60 degrees off it either way, each run in a fresh city at `level`.
void HitFromAngles(int level, const Vector3& target, const Vector3& inward, const std::string& what,
                   float distance = 45.0f) {
    const CityFootprint& footprint = CityFootprint::Shipped();
    AreaType area = AreaType::Town;
    ASSERT_TRUE(footprint.Owner(target + inward * 4.0f, area)) << what;
    for (float angle : {0.0f, 30.0f, -30.0f, 60.0f, -60.0f}) {
        const Vector3 back = engine::Quat::Euler(0.0f, angle, 0.0f) * inward;
        const Vector3 start = target + back * distance;
        AreaType startArea;
        ASSERT_TRUE(footprint.Contains(start) && footprint.Owner(start, startArea) && startArea == area)
            << what << " at " << angle << " degrees: the run-up starts off its district";
        const std::string name = what + " at " + std::to_string(int(angle)) + " degrees";
        EdgeScene s(level);
        const EdgeScene::Run run = s.Drive(start, target, area, 3.5, name);
        EXPECT_GT(run.impactSpeed, 0.85f * kFullSpeed) << name << ": did not hit it at full speed";
        // Head on, the car's nose reached the wall (its centre 2 m behind the nose, the wall 1 m deep).
        if (angle == 0.0f) {
            EXPECT_LT(run.closest, 3.5f) << name << ": stopped short of it";
        }
    }
}

// The longest run of the world's edge round each district, or of the border between each pair.
std::vector<const CityFootprint::Fence*> LongestRuns(const CityFootprint& f, bool border) {
    std::vector<const CityFootprint::Fence*> best;
    const auto pair = [](const CityFootprint::Fence& r) {
        return std::min(int(r.inside), int(r.outside)) * 8 + std::max(int(r.inside), int(r.outside));
    };
    for (const CityFootprint::Fence& run : f.Fences()) {
        if (run.border != border) continue;
        bool found = false;
        for (const CityFootprint::Fence*& b : best)
            if (pair(*b) == pair(run)) {
                found = true;
                if (run.length() > b->length()) b = &run;
            }
        if (!found) best.push_back(&run);
    }
    return best;
}

TEST(WorldEdge, TheCarAtFullSpeedStopsAtTheEdgeOfEveryDistrict) {
    const std::vector<const CityFootprint::Fence*> runs = LongestRuns(CityFootprint::Shipped(), false);
    ASSERT_EQ(runs.size(), 3u);
    for (const CityFootprint::Fence* run : runs)
        HitFromAngles(1, (run->from + run->to) * 0.5f, run->inward,
                      std::string(game::AreaName(run->inside)) + "'s edge");
}

TEST(WorldEdge, TheCarAtFullSpeedStaysOnItsSideOfEveryBorder) {
    const std::vector<const CityFootprint::Fence*> runs = LongestRuns(CityFootprint::Shipped(), true);
    ASSERT_EQ(runs.size(), 2u);  // Town meets the Suburbs and the Desert; those two never meet
    for (const CityFootprint::Fence* run : runs) {
        const Vector3 middle = (run->from + run->to) * 0.5f;
        const std::string name =
            std::string("border of ") + game::AreaName(run->inside) + " and " + game::AreaName(run->outside);
        HitFromAngles(1, middle, run->inward, name + ", from " + game::AreaName(run->inside), 40.0f);
        HitFromAngles(1, middle, -run->inward, name + ", from " + game::AreaName(run->outside), 40.0f);
    }
}

// At the levels before they open, each gate holds from both sides: head on into its middle, and
// at an angle into its middle and into the wall's end beside it.
TEST(WorldEdge, TheCarAtFullSpeedCannotPassAShutGate) {
    for (const game::CityData::Wall& wall : game::CityData::Shipped().walls) {
        const Vector3 ahead = wall.rotation * Vector3(0, 0, 1), across = wall.rotation * Vector3(1, 0, 0);
        for (float side : {1.0f, -1.0f}) {
            const std::string name = std::string("the gate into ") + game::AreaName(wall.type) + ", from " +
                                     game::AreaName(side > 0 ? wall.areaBehind : wall.type);
            // From the gate's own dead end (the street before it has signal poles in the way).
            HitFromAngles(1, wall.position, -ahead * side, name, 14.0f);
            HitFromAngles(1, wall.position + across * 7.0f, -ahead * side, name + ", its end", 14.0f);
        }
    }
}

// Once the gates are open the car drives through each one, and the gate reports the district it
// came out in.
TEST(WorldEdge, AnOpenGateLetsTheCarThroughAndReportsTheDistrict) {
    EdgeScene s(9);
    std::vector<AreaType> reported;
    const auto token = game::BlockingWall::OnChangeArea.Add([&reported](AreaType a) { reported.push_back(a); });
    for (const game::CityData::Wall& wall : game::CityData::Shipped().walls) {
        const Vector3 ahead = wall.rotation * Vector3(0, 0, 1);
        const Vector3 start = wall.position - ahead * 12.0f, target = wall.position + ahead * 15.0f;
        reported.clear();
        s.Launch(start, target);
        s.world.RunFor(1.2);
        s.stick->SetDirection({0.0f, 0.0f});
        const Vector3 end = s.car->transform().position();
        AreaType owner;
        ASSERT_TRUE(s.footprint.Contains(end) && s.footprint.Owner(end, owner));
        EXPECT_EQ(owner, wall.type) << "through the gate into " << game::AreaName(wall.type);
        ASSERT_EQ(reported.size(), 1u) << game::AreaName(wall.type);
        EXPECT_EQ(reported[0], wall.type);
    }
    game::BlockingWall::OnChangeArea.Remove(token);
}

}  // namespace
