#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/camera/CameraController.h"
#include "game/core/ComfortSettings.h"
#include "game/util/EasingEffects.h"
#include "support/TestWorld.h"

using namespace engine;
using game::CameraController;

namespace {
// Plain pointers into the test world, which owns the objects; a rig must not outlive it.
struct Rig {
    GameObject* car;
    VirtualCamera* vcam;
    CameraController* controller;
};

Rig MakeRig(testing_support::TestWorld& world) {
    // A real camera is needed beside the virtual one, since the viewport test projects through
    // Camera::main.
    world.Create("Main Camera")->AddComponent<Camera>();
    GameObject* car = world.Create("Player Car");
    car->transform().SetPosition({5, 0, 40});
    Rig rig{car, nullptr, nullptr};
    {
        // The inner block closes this scope before the rig is returned, so the components have
        // started with their lens and target in place. The first test relies on that by reading
        // defaultFov before any frame.
        Scene::ConstructionScope scope(world.scene());
        GameObject* go = world.Create("Chase Camera");
        rig.vcam = go->AddComponent<VirtualCamera>();
        rig.vcam->lens.fieldOfView = 60.0f;
        rig.vcam->SetFollow(&car->transform());
        rig.controller = go->AddComponent<CameraController>();
        rig.controller->zoomInValue = 40.0f;
        rig.controller->shakeStrength = 2.0f;
        rig.controller->shakeDuration = 0.5f;
    }
    return rig;
}

// Field of view or gain sampled after each frame, with the game time it was taken at.
template <class F>
std::vector<std::pair<double, float>> Sample(testing_support::TestWorld& world, double seconds, F read) {
    std::vector<std::pair<double, float>> out;
    double until = Time::timeAsDouble() + seconds;
    // The tolerance keeps accumulated rounding from adding a frame when the time lands just short
    // of the end.
    while (Time::timeAsDouble() < until - 1e-9) {
        world.Frame();
        out.push_back({Time::timeAsDouble(), read()});
    }
    return out;
}
}  // namespace

TEST(CameraController, TakesTheLensAsDefaultAndStartsBehindTheCar) {
    testing_support::TestWorld world;
    Rig rig = MakeRig(world);
    EXPECT_EQ(rig.controller->defaultFov, 60.0f);
    EXPECT_EQ(rig.controller->shakeComponent, &rig.vcam->noise);
    rig.vcam->damping = 1000.0f;  // hold the forced pose for the check
    world.Frame();
    Vector3 p = rig.vcam->transform().position();
    // The offset can be added directly because the car has no rotation here.
    Vector3 expected = rig.car->transform().position() + rig.vcam->followOffset;
    EXPECT_NEAR(p.x, expected.x, 0.05f);
    EXPECT_NEAR(p.y, expected.y, 0.05f);
    EXPECT_NEAR(p.z, expected.z, 0.05f);
    // The dot product of two unit vectors is 1 only when they point the same way, so this compares
    // viewing directions without comparing quaternions.
    EXPECT_NEAR(glm::dot(rig.vcam->transform().forward(), Quat::Euler(35, 0, 0) * Vec3::forward), 1.0f, 1e-5);
    EXPECT_LT(rig.vcam->transform().forward().y, -0.5f);  // pitched down at the car
}

// No swoop at a level start, wherever the scene first put the rig: the car sits on screen in the
// first frame where it sits once the rig has settled.
TEST(CameraController, FirstFrameShowsTheCarFromTheFollowOffset) {
    testing_support::TestWorld world;
    Rig rig = MakeRig(world);
    // Puts the camera far from its follow position, so a camera that glided into place would show
    // the car somewhere else in the first frame.
    rig.vcam->transform().SetPosition({-50, 2, -60});
    world.Frame();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Vector3 first = cam->WorldToViewportPoint(rig.car->transform().position());
    world.RunFor(2.0);
    Vector3 settled = cam->WorldToViewportPoint(rig.car->transform().position());
    EXPECT_NEAR(first.x, settled.x, 0.01f);
    EXPECT_NEAR(first.y, settled.y, 0.01f);
    EXPECT_NEAR(first.z, settled.z, 0.05f);
    // Matching positions alone could both be off screen; these two limits also require the car to
    // be within the picture's height.
    EXPECT_GT(settled.y, 0.1f);
    EXPECT_LT(settled.y, 0.9f);
}

TEST(CameraController, HitZoomWidensThenClosesAndReturnsToDefault) {
    testing_support::TestWorld world;
    Rig rig = MakeRig(world);
    world.Frame();
    // Later times are measured from here, as the warm-up frame has already moved the clock.
    double t0 = Time::timeAsDouble();
    rig.controller->ZoomInAndOut(0.4f);
    // Entry i is taken after i + 1 frames, so fov[9] below belongs to 10/60 = 0.167 s, a share of
    // about 0.417 of the 0.4 s zoom.
    auto fov = Sample(world, 1.0, [&] { return rig.vcam->lens.fieldOfView; });
    float widest = 0, atZoomIn = -1, afterAll = fov.back().second;
    for (auto& [time, value] : fov) {
        double t = time - t0;
        // Takes the maximum from the zoom-in phase alone, so the return to 60 cannot affect it.
        if (t < 0.4 - 1e-6) widest = std::max(widest, value);
        // Takes the sample at 0.4 s, or failing that the first one after it, as the frame times
        // may miss the exact moment through rounding.
        if (std::abs(t - 0.4) < 1e-6 || (atZoomIn < 0 && t > 0.4)) atZoomIn = value;
        // One frame of slack is allowed after 0.7 s; from then on the value must be exactly the
        // default, with no remainder from the easing.
        if (t >= 0.7 + 1.0 / 60 + 1e-6) {
            EXPECT_EQ(value, 60.0f) << t;
        }
    }
    // It moves away from the zoom-in value first: about 10 % of the 20 degree gap.
    EXPECT_GT(widest, 61.5f);
    EXPECT_LT(widest, 62.5f);
    EXPECT_NEAR(atZoomIn, 40.0f, 0.5f);
    EXPECT_EQ(afterAll, 60.0f);
    // Mid-way through the first half the curve is EaseInBack of the elapsed share.
    EXPECT_NEAR(fov[9].second, game::EasingEffects::EaseInBack(60, 40, float((fov[9].first - t0) / 0.4)), 0.01f);
}

TEST(CameraController, ShakeIsZeroUntilTheDelaySwellsFadesAndEndsAtZero) {
    testing_support::TestWorld world;
    Rig rig = MakeRig(world);
    world.Frame();
    double t0 = Time::timeAsDouble();
    rig.controller->ShakeWithDelay(0.4f);
    // The shake rises over 0.5 s after the 0.4 s delay. Halfway up is 0.65 s, near index 39, where
    // the gain should be about half of the strength of 2, which is 1.
    auto gain = Sample(world, 1.5, [&] { return rig.controller->shakeComponent->amplitudeGain; });
    float peak = 0;
    for (auto& [time, value] : gain) {
        double t = time - t0;
        if (t < 0.4 - 1e-6) {
            EXPECT_EQ(value, 0.0f) << t;
        }
        // The fade takes half as long as the swell: 0.4 + 0.5 + 0.25 = 1.15 s, plus two frames of
        // slack for the changes of phase.
        if (t > 0.4 + 0.5 + 0.25 + 2.0 / 60) {
            EXPECT_EQ(value, 0.0f) << t;
        }
        peak = std::max(peak, value);
    }
    EXPECT_NEAR(peak, 2.0f, 0.1f);
    // Swell is rising and fade is falling.
    EXPECT_NEAR(gain[size_t(0.65 * 60)].second, 1.0f, 0.15f);
}

TEST(CameraController, ZeroDurationsSetTheEndValuesAtOnce) {
    testing_support::TestWorld world;
    Rig rig = MakeRig(world);
    world.Frame();
    rig.controller->shakeDuration = 0.0f;
    // A value the controller would not set itself, so the checks can tell "not touched yet" from
    // "set to zero".
    rig.vcam->noise.amplitudeGain = 0.7f;
    rig.controller->ShakeWithDelay(0.1f);
    // Stops at 0.05 s, inside the 0.1 s delay, so the gain must be unchanged; the next run goes to
    // 0.15 s, past it.
    world.RunFor(0.05);
    EXPECT_EQ(rig.vcam->noise.amplitudeGain, 0.7f);
    world.RunFor(0.1);
    EXPECT_EQ(rig.vcam->noise.amplitudeGain, 0.0f);

    // With zero duration the routine must set its end value before its first wait, because no
    // frame runs before the check.
    rig.controller->StartRoutine(rig.controller->ZoomCamera(45.0f, 0.0f, false));
    EXPECT_EQ(rig.vcam->lens.fieldOfView, 45.0f);
}

// With less motion asked for in the comfort settings, a hit neither zooms nor shakes the view;
// the choice acts at the next hit.
TEST(CameraController, LessMotionKeepsTheLensAndTheViewSteady) {
    testing_support::TestWorld world;
    Rig rig = MakeRig(world);
    world.Frame();
    game::ComfortSettings::SetReduceMotion(true);
    rig.controller->ZoomInAndOut(0.4f);
    rig.controller->ShakeWithDelay(0.0f);
    auto fov = Sample(world, 1.0, [&] { return rig.vcam->lens.fieldOfView; });
    auto gain = Sample(world, 0.1, [&] { return rig.controller->shakeComponent->amplitudeGain; });
    for (auto& [t, f] : fov) EXPECT_EQ(f, 60.0f) << t;
    for (auto& [t, g] : gain) EXPECT_EQ(g, 0.0f) << t;
    game::ComfortSettings::SetReduceMotion(false);
    rig.controller->ZoomInAndOut(0.4f);
    world.RunFor(0.2);
    EXPECT_NE(rig.vcam->lens.fieldOfView, 60.0f);  // the hit's zoom is back
}

TEST(CameraController, WithoutAVirtualCameraReportsTheFaultAndKeepsRunning) {
    testing_support::TestWorld world;
    // This object has no VirtualCamera beside the controller, so setup finds nothing to control
    // and must log that, naming the object.
    auto* controller = world.Create("Bare Camera")->AddComponent<CameraController>();
    world.Frames(3);
    EXPECT_TRUE(world.log().Contains("CameraController : no virtual camera on 'Bare Camera'"));
    controller->ShakeWithDelay(0.0f);  // the routine ends with the same error instead of crashing
    world.Frames(3);
    EXPECT_EQ(controller->shakeComponent, nullptr);
}
