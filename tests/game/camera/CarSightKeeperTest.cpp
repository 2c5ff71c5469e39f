#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "game/core/RunFigures.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "game/camera/CarSightKeeper.h"
#include "game/scene/GameScene.h"
#include "game/vehicles/RoadDriver.h"
#include "support/TestWorld.h"

using namespace engine;
using game::CarSightKeeper;

// Segments against a 10 m box (centred 5 m up), plain and turned about y, with and without a margin.
TEST(CarSightKeeper, SegmentAgainstBox) {
    Bounds box({0, 5, 0}, {10, 10, 10});
    Matrix4 plain = glm::inverse(glm::translate(Matrix4(1.0f), Vector3(20, 0, 0)));
    Matrix4 turned =
        glm::inverse(glm::translate(Matrix4(1.0f), Vector3(20, 0, 0)) * glm::mat4_cast(Quat::Euler(0.0f, 45.0f, 0.0f)));
    struct Case {
        const char* what;
        const Matrix4& toLocal;
        Vector3 a, b;
        float grow;
        bool hits;
    };
    const Case cases[] = {
        {"straight through", plain, {0, 2, 0}, {40, 2, 0}, 0.0f, true},
        {"stops short", plain, {0, 2, 0}, {14, 2, 0}, 0.0f, false},
        {"starts inside", plain, {20, 2, 0}, {60, 30, 0}, 0.0f, true},
        {"passes above", plain, {0, 12, 0}, {40, 12, 0}, 0.0f, false},
        {"passes above within the margin", plain, {0, 11, 0}, {40, 11, 0}, 1.5f, true},
        {"beside, parallel", plain, {0, 2, 6}, {40, 2, 6}, 0.0f, false},
        {"beside a turned box's corner", turned, {0, 2, 6}, {40, 2, 6}, 0.0f, true},
        {"misses a turned box", turned, {0, 2, 7.5f}, {40, 2, 7.5f}, 0.0f, false},
        {"a point inside", plain, {21, 3, 1}, {21, 3, 1}, 0.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CarSightKeeper::SegmentHitsBox(c.toLocal, box, c.a, c.b, c.grow), c.hits) << c.what;
}

namespace {
struct SightRig {
    GameObject* car;
    MeshRenderer* building;
    CarSightKeeper* keeper;
};

// A car at the origin, the chase camera 13.5 m up and 19 m behind it, and a 10 m block half-way
// between them, on the buildings' layer.
SightRig MakeSightRig(testing_support::TestWorld& world, bool fade) {
    const int layer = LayerMask::DefineLayer("Buildings");
    world.Create("Main Camera")->AddComponent<Camera>();
    GameObject* car = world.Create("Player Car");
    MeshBuilder b;
    b.Box({0, 5, 0}, {10, 10, 10}, Vector4(1.0f));
    GameObject* block = world.Create("Building");
    block->SetLayer(layer);
    block->transform().SetPosition({0, 0, -9});
    auto* renderer = block->AddComponent<MeshRenderer>(b.Build("Block"));
    // Its shadow on the ground, on the default layer.
    world.Create("Shadow", &block->transform())->AddComponent<MeshRenderer>(b.Build("Shadow"));
    Scene::ConstructionScope scope(world.scene());
    GameObject* go = world.Create("Chase Camera");
    auto* vcam = go->AddComponent<VirtualCamera>();
    vcam->followOffset = {0, 13.5f, -19};
    vcam->damping = 0.0f;
    vcam->SetFollow(&car->transform());
    auto* keeper = go->AddComponent<CarSightKeeper>();
    keeper->occluderLayers = 1 << layer;
    keeper->fadeOccluders = fade;
    return {car, renderer, keeper};
}
}  // namespace

// A block in the way fades within a few frames (the car is hidden only until then) and comes back
// solid once the car has moved out from behind it; left solid, the car is hidden every frame.
TEST(CarSightKeeper, FadesWhatStandsInTheWayAndCountsTheHiddenFrames) {
    for (bool fade : {true, false}) {
        testing_support::TestWorld world;
        SightRig rig = MakeSightRig(world, fade);
        const MaterialPtr solid = rig.building->material;
        world.RunFor(1.0);
        EXPECT_EQ(rig.keeper->occluderCount(), 1);
        if (fade) {
            EXPECT_TRUE(rig.building->material->transparent);
            EXPECT_NEAR(rig.building->color.w, rig.keeper->fadedAlpha, 1e-5);
            EXPECT_FALSE(rig.building->enabled());  // faded all the way: not drawn
            EXPECT_FALSE(rig.building->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->enabled());
            EXPECT_FALSE(rig.keeper->carHidden());
            EXPECT_LE(game::RunFigures::hiddenFrames(), 4);
            EXPECT_LE(game::RunFigures::longestHiddenSeconds(), 0.07);
        } else {
            EXPECT_EQ(rig.building->material, solid);
            EXPECT_TRUE(rig.keeper->carHidden());
            EXPECT_EQ(game::RunFigures::hiddenFrames(), 60);
            EXPECT_NEAR(game::RunFigures::longestHiddenSeconds(), 1.0, 1e-3);
        }
        // Out from behind it (the rig follows at once): solid again, and the stretch has ended.
        rig.car->transform().SetPosition({40, 0, 0});
        world.RunFor(0.5);
        EXPECT_FALSE(rig.keeper->carHidden());
        EXPECT_EQ(rig.building->material, solid);
        EXPECT_EQ(rig.building->color.w, 1.0f);
        EXPECT_TRUE(rig.building->enabled());
        EXPECT_TRUE(rig.building->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->enabled());
    }
}

// Absurd numbers from the data (a margin of 2^31 m, a camera shaken 1e30 m off): a frame still
// looks only at the cells that hold scenery, so it ends at once and nothing overflows.
TEST(CarSightKeeper, AbsurdDistancesCostNoMoreThanTheSceneryThere) {
    testing_support::TestWorld world;
    SightRig rig = MakeSightRig(world, true);
    rig.keeper->margin = 2147483648.0f;
    world.RunFor(0.2);
    rig.keeper->margin = 0.5f;
    rig.car->transform().SetPosition({1e30f, 0, -1e30f});
    world.RunFor(0.2);
    EXPECT_EQ(rig.keeper->occluderCount(), 1);
}

namespace {
// The share of frames with the car hidden, the longest hidden stretch and the distance driven in a
// run of `seconds` along the roads of the district of `level`, from the shipped scene.
struct DistrictRun {
    double hiddenShare = 0.0;
    double rayHiddenShare = 0.0;  // the same judged by the physics: a ray from the car to the camera
    double longestHidden = 0.0;
    float travelled = 0.0f;
};

DistrictRun DriveDistrict(int level, double seconds) {
    testing_support::TestWorld world;
    File::CreateDirectories(world.dataDir() + "/data");
    File::WriteAllText(world.dataDir() + "/data/USER_DATA.json",
                       "{\"dataVersion\":1,\"level\":" + std::to_string(level) + "}");
    game::RegisterScenes();
    SceneManager::LoadSceneNow(game::kGameSceneIndex);
    GameObject* car = world.scene().FindObject("Player Car");
    Joystick* stick = world.scene().FindFirst<Joystick>(true);
    if (!car || !stick) {
        ADD_FAILURE() << "no player car or no driving stick";
        return {};
    }
    car->AddComponent<game::RoadDriver>()->joystick = stick;
    DistrictRun run;
    Vector3 last = car->transform().position();
    const long frames0 = game::RunFigures::hiddenFrames();
    const int scenery = LayerMask::GetMask({"Buildings"});
    int frames = 0, rayHidden = 0;
    for (double until = Time::timeAsDouble() + seconds; Time::timeAsDouble() < until - 1e-9; ++frames) {
        world.Frame();
        // From the car towards the camera, the first scenery collider hit, if it is drawn solid.
        const Vector3 eye = Camera::main()->transform().position();
        const Vector3 target = car->transform().position() + Vector3(0, 0.6f, 0);
        RaycastHit hit;
        if (Physics::Raycast(target, eye - target, hit, glm::length(eye - target), scenery)) {
            auto* r = hit.collider->GetComponent<MeshRenderer>();
            if (r && r->enabled() && r->color.w > 0.5f) ++rayHidden;
        }
        Vector3 now = car->transform().position();
        run.travelled += glm::length(Vector3(now.x - last.x, 0, now.z - last.z));
        last = now;
    }
    run.hiddenShare = double(game::RunFigures::hiddenFrames() - frames0) / double(frames);
    run.rayHiddenShare = double(rayHidden) / double(frames);
    run.longestHidden = game::RunFigures::longestHiddenSeconds();
    EXPECT_EQ(world.log().Count("Error"), 0);
    return run;
}
}  // namespace

// Driven along the roads of each district, the car is in sight all but a moment now and then.
TEST(CarSightKeeper, TheCarStaysInSightAlongEveryDistrictsRoads) {
    for (int level : {1, 5, 9}) {
        DistrictRun run = DriveDistrict(level, 90.0);
        // It really drove about (a chase on the way, a racer breaking away from it, costs some).
        EXPECT_GT(run.travelled, 300.0f) << "level " << level;
        EXPECT_LT(run.hiddenShare, 0.01) << "level " << level;
        EXPECT_LT(run.rayHiddenShare, 0.01) << "level " << level;
        EXPECT_LT(run.longestHidden, 1.0) << "level " << level;
    }
}
