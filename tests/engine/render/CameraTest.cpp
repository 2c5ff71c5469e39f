/*
 * Checks the camera's projection, its frustum planes and the virtual camera by numbers alone,
 * without drawing anything. Each test builds its own TestWorld and gets its camera from
 * MakeCamera, whose lens the expected values depend on. The projection tests call the camera
 * directly; the virtual camera test has to run frames, because the main camera is moved and given
 * its lens while the world steps.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
// The 60 degree field of view is vertical, which gives the tan(30 deg) in the tests, and the clip
// planes at 0.3 and 200 decide which depths count as outside. The pointer is borrowed from the
// world and must not be used after it.
Camera* MakeCamera(testing_support::TestWorld& world, const Vector3& position, const Vector3& euler) {
    GameObject* go = world.Create("Main Camera");
    go->transform().SetPositionAndRotation(position, Quat::Euler(euler));
    Camera* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 200.0f;
    return cam;
}
}  // namespace

TEST(Camera, ProjectsWithXRightYUpAndDepthInMetres) {
    testing_support::TestWorld world;
    Camera* cam = MakeCamera(world, {0, 0, 0}, {0, 0, 0});
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, Screen::width() * 0.5f, 1e-3);
    EXPECT_NEAR(centre.y, Screen::height() * 0.5f, 1e-3);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, centre.x);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, centre.y);
    // The top edge of the view sits at tan(30 deg) * depth.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, std::tan(glm::radians(30.0f)) * 10.0f, 10}).y, float(Screen::height()),
                0.05);
    // The way back works because the screen point keeps its depth in z; x and y alone would only
    // give a ray.
    Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({3, -2, 25}));
    EXPECT_NEAR(glm::distance(back, Vector3(3, -2, 25)), 0.0f, 1e-3);
}

// A point projects inside the screen between the clip planes exactly when it lies inside all
// six frustum planes, for a camera turned and pitched like the chase camera.
TEST(Camera, ProjectionAndFrustumPlanesAgree) {
    testing_support::TestWorld world;
    Camera* cam = MakeCamera(world, {4, 12, -20}, {35, 20, 0});
    auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    // A fixed seed gives the same points on each run, so a failure can be repeated.
    Random::InitState(7);
    int inside = 0, outside = 0;
    for (int i = 0; i < 4000; ++i) {
        // The points lie around the camera on all sides, many of them behind it, but within 120 m,
        // so the far plane at 200 m is not put to the test here.
        Vector3 p = cam->transform().position() + Random::insideUnitSphere() * 120.0f;
        Vector3 s = cam->WorldToScreenPoint(p);
        // Rounding may put a point at the very edge on either side. Points on screen but within
        // this margin are therefore not judged; the others must agree with the planes.
        const float margin = 0.5f;  // pixels / metres of slack at the very edge
        bool onScreen = s.z > cam->nearClipPlane && s.z < cam->farClipPlane && s.x >= 0 && s.x <= Screen::width() &&
                        s.y >= 0 && s.y <= Screen::height();
        bool clearlyIn = s.z > cam->nearClipPlane + margin && s.x > margin && s.x < Screen::width() - margin &&
                         s.y > margin && s.y < Screen::height() - margin && s.z < cam->farClipPlane - margin;
        // A box of size zero turns the box test into a point test.
        bool inPlanes = GeometryUtility::TestPlanesAABB(planes, Bounds(p, Vector3(0.0f)));
        if (clearlyIn) {
            EXPECT_TRUE(inPlanes) << p.x << "," << p.y << "," << p.z;
        }
        if (!onScreen) {
            EXPECT_FALSE(inPlanes) << p.x << "," << p.y << "," << p.z;
        }
        (inPlanes ? inside : outside)++;
    }
    // Guards against a loop that proves nothing because nearly all points fell on one side.
    EXPECT_GT(inside, 50);
    EXPECT_GT(outside, 50);
}

TEST(Camera, FrustumPlanesComeLeftRightBottomTopNearFar) {
    testing_support::TestWorld world;
    Camera* cam = MakeCamera(world, {0, 0, 0}, {0, 0, 0});
    auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    struct Case {
        Vector3 point;
        int outsideOf;
    };
    // Each point breaks exactly one plane. At depth 10 the view reaches only 10 * tan(30 deg) =
    // 5.77 m up, so 50 is far out, while depth 0.1 lies before the near plane and 300 beyond the
    // far one.
    for (const Case& c : {Case{{-50, 0, 10}, 0}, Case{{50, 0, 10}, 1}, Case{{0, -50, 10}, 2}, Case{{0, 50, 10}, 3},
                          Case{{0, 0, 0.1f}, 4}, Case{{0, 0, 300}, 5}}) {
        // The normals point into the view, so a negative distance means outside; the other five
        // planes must not be negative for the same point.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(planes[size_t(i)].GetDistanceToPoint(c.point) < 0, i == c.outsideOf)
                << "point outside plane " << c.outsideOf << ", checked plane " << i;
    }
    // A ray from inside the view towards the left meets the left plane ahead of it.
    float enter = 0;
    EXPECT_TRUE(planes[0].Raycast(Ray({0, 0, 10}, {-1, 0, 0}), enter));
    EXPECT_NEAR(enter, 10.0f * std::tan(glm::radians(30.0f)) * cam->aspect(), 1e-3);
    // The same ray runs away from the right plane, so there is no hit ahead of it.
    EXPECT_FALSE(planes[1].Raycast(Ray({0, 0, 10}, {-1, 0, 0}), enter));
}

TEST(Camera, BoxTestKeepsBoxesThatStraddleAnEdge) {
    testing_support::TestWorld world;
    Camera* cam = MakeCamera(world, {0, 0, 0}, {0, 0, 0});
    auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds({0, 0, 20}, {2, 2, 2})));
    // Half the view's width at depth 20, where the boxes below stand.
    float edge = 20.0f * std::tan(glm::radians(30.0f)) * cam->aspect();
    // The centre is 0.9 m outside, but the box still reaches back over the edge and must be kept;
    // 3 m out, no part of it does.
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds({edge + 0.9f, 0, 20}, {2, 2, 2})));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds({edge + 3.0f, 0, 20}, {2, 2, 2})));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds({0, 0, -5}, {2, 2, 2})));
}

TEST(VirtualCamera, FollowsItsTargetAndDrivesTheMainCameraWithLensAndNoise) {
    testing_support::TestWorld world;
    Camera* cam = MakeCamera(world, {0, 0, 0}, {0, 0, 0});
    GameObject* car = world.Create("Car");
    GameObject* rig = world.Create("Rig");
    auto* vcam = rig->AddComponent<VirtualCamera>();
    vcam->SetFollow(&car->transform());
    vcam->followOffset = {0, 9, -13};
    vcam->damping = 0.2f;
    vcam->lens.fieldOfView = 48.0f;
    car->transform().SetPosition({10, 0, 30});
    // Two seconds are long against a damping of 0.2, so the camera has settled at the car plus the
    // offset: (10, 0 + 9, 30 - 13) = (10, 9, 17).
    world.RunFor(2.0);
    EXPECT_NEAR(glm::distance(cam->transform().position(), Vector3(10, 9, 17)), 0.0f, 1e-2);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 48.0f);

    vcam->noise.amplitudeGain = 1.0f;
    // The noise may pass close to zero in a single frame, so the largest offset of 30 frames is
    // taken.
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        world.Frame();
        largest = std::max(largest, glm::length(vcam->noisePositionOffset()));
    }
    EXPECT_GT(largest, 0.05f);
    vcam->noise.amplitudeGain = 0.0f;
    world.Frame();
    // Exactly zero, and the camera is back at its place: the shake is added on top of the followed
    // position and does not build up in it.
    EXPECT_EQ(vcam->noisePositionOffset(), Vector3(0.0f));
    EXPECT_NEAR(glm::distance(cam->transform().position(), Vector3(10, 9, 17)), 0.0f, 1e-2);
}
