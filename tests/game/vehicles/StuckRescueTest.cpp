// A player who holds the stick into a building corner, or into a wall with the followers round
// the car, is never held for good: the game backs the car out, then puts it back on a free lane,
// all within 12 s, and the run report's measure agrees.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/app/RunStats.h"
#include "game/core/RunFigures.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/core/GameData.h"
#include "game/roads/CityFootprint.h"
#include "game/roads/RoadParent.h"
#include "game/scene/GameScene.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/FollowerCar.h"
#include "game/vehicles/StuckRescue.h"
#include "game/vehicles/TeamHandler.h"
#include "support/OnTheRoad.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;

struct Pinned {
    engine::Transform* car = nullptr;
    engine::Joystick* stick = nullptr;
    game::StuckRescue* rescue = nullptr;
};

// The game scene at `level` with `followers`, the tutorial done.
Pinned LoadGame(testing_support::TestWorld& world, int level, int followers) {
    testing_support::LoadLevel(level, 5u, followers);
    world.Frames(3);
    testing_support::LeaveGarage(world);
    Pinned p;
    auto* control = world.scene().FindFirst<game::CarUserControl>();
    if (!control) return p;
    p.car = &control->transform();
    p.stick = control->joystick;
    p.rescue = control->GetComponent<game::StuckRescue>();
    return p;
}

// Holds the stick as given for up to `seconds`; the time at which the car first stood on a lane
// point more than 6 m from where it was held (or a negative time if it never did).
double HoldUntilFree(testing_support::TestWorld& world, const Pinned& p, const engine::Vector2& stick, double seconds) {
    const Vector3 held = p.car->position();
    const double start = engine::Time::timeAsDouble();
    while (engine::Time::timeAsDouble() - start < seconds) {
        p.stick->SetDirection(stick);
        world.Frame();
        const Vector3 at = p.car->position();
        if (std::hypot(at.x - held.x, at.z - held.z) > 6.0f && !p.rescue->Resetting())
            return engine::Time::timeAsDouble() - start;
    }
    return -1.0;
}

// The nearest building to `near` whose corner faces open ground there.
const engine::BoxCollider* NearestBuilding(engine::Scene& scene, const Vector3& near) {
    const engine::BoxCollider* best = nullptr;
    float bestD = 1e9f;
    for (engine::BoxCollider* box : scene.FindAll<engine::BoxCollider>()) {
        if (box->gameObject().name() != "Building") continue;
        const float d = glm::length(box->transform().position() - near);
        if (d < bestD) {
            best = box;
            bestD = d;
        }
    }
    return best;
}

}  // namespace

TEST(StuckRescue, ACarHeldIntoABuildingCornerIsFreeWithinTwelveSeconds) {
    // Two corners of Town, approached square-on and at an angle, the stick held straight on
    // and turned into the corner.
    struct Case {
        Vector3 near;
        float approach;  // degrees off the diagonal into the corner
        engine::Vector2 stick;
    } cases[] = {{{-80, 0, 40}, 0.0f, {0.0f, 1.0f}},
                 {{-80, 0, 40}, 30.0f, {0.5f, 0.85f}},
                 {{60, 0, -60}, -20.0f, {-0.6f, 0.8f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.approach);
        testing_support::TestWorld world;
        const Pinned p = LoadGame(world, 2, 0);
        ASSERT_TRUE(p.car && p.stick && p.rescue);
        const engine::BoxCollider* building = NearestBuilding(world.scene(), c.near);
        ASSERT_TRUE(building);
        // A corner of the building, and a spot 5 m out along its diagonal, facing the corner.
        const Vector3 centre = building->transform().TransformPoint(building->center());
        const Vector3 half = building->size() * 0.5f;
        const Vector3 corner = building->transform().TransformPoint(building->center() + Vector3(half.x, 0, half.z));
        Vector3 out = corner - centre;
        out.y = 0.0f;
        out = glm::normalize(out);
        const Vector3 facing = engine::Quat::AngleAxis(c.approach, engine::Vec3::up) * -out;
        p.car->SetPositionAndRotation(Vector3(corner.x, 0.8f, corner.z) + out * 4.0f,
                                      engine::Quat::LookRotation(facing));
        world.Frames(2);
        engine::RunStats::Reset();
        const double freedAfter = HoldUntilFree(world, p, c.stick, 20.0);
        std::printf("corner near (%.0f, %.0f) approach %.0f: free after %.1f s, held %.1f s by the report\n", c.near.x,
                    c.near.z, c.approach, freedAfter, game::RunFigures::playerStuckSeconds());
        EXPECT_GT(freedAfter, 0.0);
        EXPECT_LE(freedAfter, 12.0);
        EXPECT_LE(game::RunFigures::playerStuckSeconds(), 12.0);
        game::AreaType area;
        EXPECT_TRUE(game::CityFootprint::Shipped().Owner(p.car->position(), area));
        EXPECT_GT(glm::dot(p.car->up(), engine::Vec3::up), 0.9f);
    }
}

TEST(StuckRescue, FollowersNeverBoxTheCarInAgainstAWall) {
    testing_support::TestWorld world;
    const Pinned p = LoadGame(world, 2, 2);
    ASSERT_TRUE(p.car && p.stick && p.rescue);
    auto* team = world.scene().FindFirst<game::TeamHandler>();
    ASSERT_TRUE(team);
    ASSERT_EQ(team->currentTeamSize, 2);
    // Followers glide without colliders of their own: there is nothing to push or pin the car.
    for (game::FollowerCar* f : team->currentFollowers)
        EXPECT_EQ(f->gameObject().GetComponentInChildren<engine::Collider>(true), nullptr);

    // Nose into the world's western fence beside Town's west road, the followers in their slots
    // behind and beside it, the stick held straight at the fence.
    const game::CityFootprint& world_ = game::CityFootprint::Shipped();
    const Vector3 start(world_.minX() + game::CityFootprint::kFenceThickness + 3.0f, 0.8f, 0.0f);
    p.car->SetPositionAndRotation(start, engine::Quat::LookRotation(Vector3(-1, 0, 0)));
    world.RunFor(1.0);
    engine::RunStats::Reset();
    const double freedAfter = HoldUntilFree(world, p, {0.0f, 1.0f}, 20.0);
    std::printf("against the fence with two followers: free after %.1f s\n", freedAfter);
    // Meanwhile their slots swung beyond the fence and under the road; they kept in the world.
    EXPECT_EQ(game::RunFigures::outsideWorldFrames(), 0);
    EXPECT_GT(freedAfter, 0.0);
    EXPECT_LE(freedAfter, 12.0);
    EXPECT_LE(game::RunFigures::playerStuckSeconds(), 12.0);
    EXPECT_GE(game::RunFigures::playerFreed(), 1);
}
