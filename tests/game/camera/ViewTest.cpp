#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraController.h"
#include "game/scene/GameScene.h"
#include "support/TestWorld.h"

using namespace engine;

// With a player car already in the scene the view follows it and builds no showcase; without
// one the showcase's car is followed. Either way the main camera ends up behind and above it.
TEST(GameView, ChaseCameraSettlesBehindThePlayerCar) {
    for (bool withCar : {true, false}) {
        testing_support::TestWorld world;
        GameObject* car = nullptr;
        if (withCar) {
            car = world.Create("Player Car");
            car->transform().SetPosition({40, 0, 80});
        }
        game::BuildView(world.scene());
        EXPECT_EQ(world.scene().FindObject("Art Showcase") != nullptr, !withCar);
        if (!car) car = world.scene().FindObject("Player Car");
        ASSERT_NE(car, nullptr);
        auto* vcam = world.scene().FindFirst<VirtualCamera>();
        ASSERT_NE(vcam, nullptr);
        EXPECT_EQ(vcam->Follow(), &car->transform());
        ASSERT_NE(world.scene().FindFirst<game::CameraController>(), nullptr);
        world.RunFor(1.5);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        Vector3 rel = cam->transform().position() - car->transform().position();
        EXPECT_GT(rel.y, 5.0f);
        EXPECT_LT(rel.z, -5.0f);
        // The car is on screen, in the middle band.
        Vector3 s = cam->WorldToViewportPoint(car->transform().position());
        EXPECT_GT(s.x, 0.3f);
        EXPECT_LT(s.x, 0.7f);
        EXPECT_GT(s.y, 0.15f);
        EXPECT_LT(s.y, 0.7f);
        FrameData frame;
        RenderSystem::CollectFrame(world.scene(), cam, frame);
        EXPECT_TRUE(frame.hasCamera);
        if (!withCar) {
            EXPECT_GT(frame.instanceCount(), 40);
        }
        EXPECT_EQ(world.log().Count("Error"), 0);
    }
}
