// The area walls: closed until their level, then open gates that report the district the
// player's car comes out in.
#include <gtest/gtest.h>

#include <optional>

#include "TrafficFixture.h"
#include "engine/physics/LayerMask.h"
#include "game/roads/CityData.h"
#include "game/traffic/BlockingWall.h"
#include "game/vehicles/CarBuilder.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/CarTemplates.h"
#include "game/vehicles/PlayerCollider.h"

using namespace traffic_testing;
using game::BlockingWall;

namespace {

// The tests here call the wall's trigger callbacks by hand and read the results from `heard`,
// which gains one entry per OnChangeArea report.
class WallTest : public TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        // OnChangeArea is static and calls back into this fixture, so TearDown has to take the
        // handler off before the fixture is destroyed.
        BlockingWall::OnChangeArea.Add(this, &WallTest::Heard);
    }
    void TearDown() override {
        BlockingWall::OnChangeArea.Remove(this, &WallTest::Heard);
        TrafficFixture::TearDown();
    }
    void Heard(AreaType area) { heard.push_back(area); }

    // A wall at the origin facing +z: Suburbs in front, Town behind.
    BlockingWall* Wall(int levelUnlock) {
        // The scope lasts until the return, so the box and the three settings below are in place
        // before it closes.
        engine::Scene::ConstructionScope scope(world.scene());
        auto* object = world.Create("Wall");
        // The barrier has to stay the wall's first child: the open-and-closed test finds it with
        // GetChild(0).
        world.Create("Barrier", &object->transform());
        object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(16.0f, 2.5f, 1.0f));
        auto* wall = object->AddComponent<BlockingWall>();
        wall->type = AreaType::Suburbs;
        wall->areaBehind = AreaType::Town;
        wall->levelUnlock = levelUnlock;
        return wall;
    }
    // Returns the hull's collider, which sits on a child, while PlayerCollider goes on the root.
    // The wall is therefore handed a collider that doesn't carry the player's mark itself.
    engine::Collider* Car(bool player) {
        engine::Scene::ConstructionScope scope(world.scene());
        auto* root = world.Create(player ? "Player Car" : "Racer");
        if (player) root->AddComponent<game::PlayerCollider>();
        auto* hull = world.Create("Body Collider", &root->transform());
        return hull->AddComponent<engine::BoxCollider>();
    }
    std::vector<AreaType> heard;
};

TEST_F(WallTest, AWallIsClosedBeforeItsLevelAndOpenFromItOn) {
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        // The level is set before the wall is made and has its first frame. With levelUnlock 3,
        // level 2 must leave it solid with its barrier showing, and level 3 must make it a trigger
        // with the barrier hidden.
        data->SetLevel(level);
        BlockingWall* wall = Wall(3);
        world.Frame();
        const bool open = level >= 3;
        EXPECT_EQ(wall->open(), open);
        EXPECT_EQ(wall->collider->isTrigger(), open);
        EXPECT_EQ(wall->transform().GetChild(0)->gameObject().activeSelf(), !open);
    }
}

struct PassCase {
    const char* what;
    float enterZ, exitZ;
    float facing;  // yaw of the car, degrees: 0 faces +z
    // nullopt means the pass must raise no event.
    std::optional<AreaType> reported;
};

TEST_F(WallTest, TheDistrictEnteredIsTheSideThePlayerComesOutOn) {
    // The sides of entry and exit decide, not the car's yaw: going from z -2 to 2 reports Suburbs
    // at yaw 0 and at 180. Ending on the plane, z 0, counts as having crossed, while -2 to -1.5
    // stays on one side and reports nothing.
    const PassCase cases[] = {
        {"drives through forwards", -2.0f, 2.0f, 0.0f, AreaType::Suburbs},
        {"backs through", -2.0f, 2.0f, 180.0f, AreaType::Suburbs},
        {"drives back the other way", 2.0f, -2.0f, 180.0f, AreaType::Town},
        {"leaves side-on on the wall's plane", -2.0f, 0.0f, 90.0f, AreaType::Suburbs},
        {"backs out where it came in", -2.0f, -1.5f, 0.0f, std::nullopt},
        {"turns round inside and leaves where it came in", 2.0f, 1.0f, 180.0f, std::nullopt},
    };
    BlockingWall* wall = Wall(1);
    engine::Collider* car = Car(true);
    world.Frame();
    ASSERT_TRUE(wall->open());
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One wall and one car serve the whole table, so both records are emptied for each case.
        // Otherwise the second Suburbs case could pass on the log line left by the first.
        heard.clear();
        world.log().Clear();
        engine::Transform& root = *car->transform().parent();
        root.SetPositionAndRotation(Vector3(1.0f, 0.5f, c.enterZ), engine::Quat::Euler(0.0f, c.facing, 0.0f));
        // Enter and exit are called directly with no frame between them, so the wall sees exactly
        // the two positions set here.
        wall->OnTriggerEnter(*car);
        root.SetPosition(Vector3(1.0f, 0.5f, c.exitZ));
        wall->OnTriggerExit(*car);
        if (c.reported) {
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0], *c.reported);
            EXPECT_TRUE(world.log().Contains(std::string("typeHeading ") + game::AreaName(*c.reported)));
        } else {
            EXPECT_TRUE(heard.empty());
        }
    }
}

TEST_F(WallTest, OtherCarsPassingRaiseNothing) {
    BlockingWall* wall = Wall(1);
    engine::Collider* racer = Car(false);
    world.Frame();
    // The same crossing from -2 to 2 reports Suburbs for the player's car; this one has no
    // PlayerCollider.
    racer->transform().SetPosition(Vector3(0.0f, 0.5f, -2.0f));
    wall->OnTriggerEnter(*racer);
    racer->transform().SetPosition(Vector3(0.0f, 0.5f, 2.0f));
    wall->OnTriggerExit(*racer);
    EXPECT_TRUE(heard.empty());
}

// Holds the throttle down.
class FullThrottle : public engine::Component {
public:
    // Must be set before the first FixedUpdate, which uses it unchecked.
    game::CarController* car = nullptr;
    void FixedUpdate() override { car->Move(0.0f, 1.0f, 1.0f, 0.0f); }
};

struct GateCase {
    int level;
    size_t wall;  // in the city's list: 0 into the Suburbs (level 5), 1 into the Desert (level 9)
    bool passes;
};

class CityGateTest : public ::testing::TestWithParam<GateCase> {};

// The player's car in the game scene, driven flat out at a gate from 24 m before it.
TEST_P(CityGateTest, ThePlayersCarPassesAGateOnlyFromItsLevelOn) {
    const GateCase c = GetParam();
    testing_support::TestWorld world;
    engine::Scene& scene = world.scene();
    BuildCityScene(scene, c.level, false);
    std::vector<AreaType> heard;
    // The handler holds a reference to the local `heard`, so it must not outlive this test.
    const int token = BlockingWall::OnChangeArea.Add([&heard](AreaType a) { heard.push_back(a); });

    const game::CityData::Wall& gate = game::CityData::Shipped().walls.at(c.wall);
    // The gate's own +z in world space, the way the car is driven; distances below are measured
    // along it.
    const Vector3 forward = gate.rotation * engine::Vec3::forward;
    const Vector3 right = gate.rotation * engine::Vec3::right;
    // A car of the player's template, marked as the player's, in place of the scene's own (whose
    // driver would hold it on its brakes).
    scene.FindObject("Player Car")->SetActive(false);
    const game::CarSettings& settings = game::CarTemplates::Default().Get("player");
    const Vector3 start = gate.position - forward * 24.0f + right * 2.0f;
    engine::GameObject* player = game::CarBuilder::Build(
        scene, settings, "Test Car", Vector3(start.x, game::CarBuilder::RestHeight(settings), start.z), gate.rotation);
    player->AddComponent<game::PlayerCollider>();
    player->AddComponent<FullThrottle>()->car = player->GetComponent<game::CarController>();

    // Signed distance past the gate, negative in front of it. The car starts near -24, so -100 is
    // replaced on the first frame, and keeping the maximum ignores any rebound.
    float furthest = -100.0f;
    for (int i = 0; i < 8 * 60; ++i) {
        world.Frame();
        furthest = std::max(furthest, glm::dot(player->transform().position() - gate.position, forward));
    }
    // Removed before the assertions, because a failing ASSERT returns from the test at once.
    BlockingWall::OnChangeArea.Remove(token);
    if (c.passes) {
        EXPECT_GT(furthest, 10.0f);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], gate.type);
    } else {
        EXPECT_LT(furthest, -1.0f);  // its nose stops at the wall
        // Having started at -24, the car must have covered at least 18 m, so one that never moved
        // can't pass as stopped by the wall.
        EXPECT_GT(furthest, -6.0f);  // and it did drive up to it
        EXPECT_TRUE(heard.empty());
    }
}

// Level 5 is tried at both gates: it opens the first and leaves the second shut, so each gate is
// shown to follow its own level.
INSTANTIATE_TEST_SUITE_P(Gates, CityGateTest,
                         ::testing::Values(GateCase{1, 0, false}, GateCase{1, 1, false}, GateCase{5, 0, true},
                                           GateCase{5, 1, false}, GateCase{9, 1, true}));

}  // namespace
