// The stick pushed up and to the left after backing up turns the car left: the car no longer
// reverses so fast that it rolls on backwards, swinging right, for a second after the stick
// comes up (a tester saw up-and-left turn the car right).
#include <gtest/gtest.h>

#include <algorithm>

#include "../chase/ChaseFixture.h"
#include "engine/physics/Rigidbody.h"

namespace chase_testing {

class ReverseSteering : public ChaseFixture {};

TEST_F(ReverseSteering, UpAndLeftAfterBackingUpTurnsLeftAtOnce) {
    MakePlayer(Vector3(0.0f, 0.0f, -300.0f));
    world.Frame();
    auto* body = player->GetComponent<engine::Rigidbody>();
    for (double backing : {1.0, 3.0, 6.0}) {
        SCOPED_TRACE(backing);
        player->transform().SetPositionAndRotation(Vector3(0.0f, 0.6f, -300.0f), engine::Quat::identity);
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
        world.RunFor(1.0);
        for (double t = 0.0; t < backing; t += 1.0 / 60.0) {
            joystick->SetDirection({0.0f, -1.0f});
            world.Frame();
        }
        EXPECT_LT(-glm::dot(body->velocity(), player->transform().forward()),
                  CarUserControl::kReverseTopSpeed / 2.2369f + 0.3f);
        const Vector3 before = player->transform().forward();
        float mostRight = 0.0f;
        for (int frame = 0; frame < 90; ++frame) {
            joystick->SetDirection({-0.707f, 0.707f});
            world.Frame();
            // Positive: turned clockwise seen from above, to the right.
            mostRight =
                std::max(mostRight, engine::Vec3::SignedAngle(before, player->transform().forward(), engine::Vec3::up));
        }
        EXPECT_LT(mostRight, 10.0f);
        EXPECT_LT(engine::Vec3::SignedAngle(before, player->transform().forward(), engine::Vec3::up), -10.0f);
    }
}

}  // namespace chase_testing
