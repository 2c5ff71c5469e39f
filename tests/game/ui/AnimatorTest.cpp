/*
 * Checks two ways of animating UI elements: an animator with separate position, scale and rotation
 * parts, and a grow-in effect that plays when an object is enabled. Most animator tests drive a
 * plain UIAnimatorComponent by hand: give it a RectTransform, switch a part on, call Initialize,
 * then advance the world and call Update. The free rotation test puts the animator in a
 * UICanvasAnimator, and the grow-in tests add EnableAnimation to the object, so there the world's
 * frames do the driving. Time is read from a static clock, so durations are measured from a stored
 * start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/EnableAnimation.h"
#include "game/ui/UIAnimatorComponent.h"
#include "game/ui/UICanvasAnimator.h"
#include "support/TestWorld.h"

using namespace engine;
using game::UIAnimatorComponent;
using testing_support::TestWorld;

namespace {
RectTransform* Element(TestWorld& world, const char* name = "Element") {
    return world.Create(name)->AddComponent<RectTransform>();
}
// Brings the angle into the signed half-turn range, so a turn stored as 315 degrees reads as -45
// and can be compared with a negative end.
float ZAngle(const Transform& t) {
    return Mathf::DeltaAngle(0.0f, t.localEulerAngles().z);
}
}  // namespace

TEST(UIAnimator, PositionPartBobsAboutTheOriginOnItsAxis) {
    TestWorld world;
    RectTransform* r = Element(world);
    r->transform().SetLocalPosition({5, 7, 0});
    UIAnimatorComponent a;
    a.rectTransform = r;
    a.PositionComponentEnabled = true;
    a.PositionComponent.axis = UIAnimatorComponent::UIPositionComponent::PositionAxis::Y;
    a.PositionComponent.positionDelta = 10.0f;
    a.PositionComponent.moveFrequency = 2.0f;
    // Initialize must come after the element is placed: the 7 in the expected height below is the
    // position it had at this point.
    a.Initialize();
    world.RunFor(0.8);
    a.Update();
    // Read with no frame in between, so it is the same time Update used. With t = 0.8 the height
    // would be 7 + 10 x cos(1.6), about 6.71.
    float t = Time::time();
    EXPECT_NEAR(r->transform().localPosition().y, 7.0f + 10.0f * std::cos(2.0f * t), 1e-4f);
    EXPECT_EQ(r->transform().localPosition().x, 5.0f);
    // An axis outside 0..2 leaves the element alone, for both parts that take one.
    a.PositionComponent.axis = UIAnimatorComponent::UIPositionComponent::PositionAxis(7);
    a.RotationComponentEnabled = true;
    a.RotationComponent.axis = UIAnimatorComponent::UIRotationComponent::RotationAxis(-1);
    // This pose differs from the one at Initialize, so writing the stored origin back would show
    // up as well as an actual movement.
    r->transform().SetLocalPosition({1, 2, 3});
    r->transform().SetLocalEulerAngles({0, 0, 30});
    world.Frame();
    a.Update();
    EXPECT_EQ(r->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(ZAngle(r->transform()), 30.0f, 1e-3f);
}

TEST(UIAnimator, ScalePartPulsesWhenLoopingAndStepsInAStraightLineOtherwise) {
    TestWorld world;
    RectTransform* r = Element(world);
    UIAnimatorComponent a;
    a.rectTransform = r;
    a.ScaleComponentEnabled = true;
    a.Initialize();
    // The starting values lie outside the expected 1 to 2 range, so the first reading replaces
    // them both.
    float lo = 10, hi = 0;
    for (int i = 0; i < 240; ++i) {
        world.Frame();
        a.Update();
        lo = std::min(lo, r->transform().localScale().x);
        hi = std::max(hi, r->transform().localScale().x);
    }
    EXPECT_NEAR(lo, 1.0f, 0.02f);
    EXPECT_NEAR(hi, 2.0f, 0.02f);

    // Switched without another Initialize: the part must take the new mode on the next Update.
    a.ScaleComponent.loop = false;
    r->transform().SetLocalScale(Vector3(0.5f));
    double start = Time::timeAsDouble();
    // The 3 second cap ends the loop if the scale never arrives. At 60 frames a second, 0.866
    // units take 52 steps, or 0.867 s, well within the 0.02 tolerance.
    while (r->transform().localScale().x < 1.0f && Time::timeAsDouble() - start < 3.0) {
        world.Frame();
        a.Update();
    }
    // (0.5, 0.5, 0.5) to (1, 1, 1) is sqrt(3) x 0.5 = 0.866 units away at 1 unit per second.
    EXPECT_NEAR(Time::timeAsDouble() - start, std::sqrt(3.0) * 0.5, 0.02);
    // Exact equality: the last step must land on the target, not run past it.
    EXPECT_EQ(r->transform().localScale(), Vector3(1.0f));
    r->transform().SetLocalScale(Vector3(1.2f));
    world.Frame();
    a.Update();
    EXPECT_EQ(r->transform().localScale(), Vector3(1.2f));  // never shrunk

    a.ScaleComponent.loop = true;
    a.ScaleComponent.scaleLength = 0.0f;  // nothing to ping-pong over: rests at the target
    a.Update();
    EXPECT_EQ(r->transform().localScale(), Vector3(1.0f));
}

TEST(UIAnimator, LimitedRotationSwingsBetweenItsEndsEveryTwoSeconds) {
    TestWorld world;
    RectTransform* r = Element(world);
    UIAnimatorComponent a;
    a.rectTransform = r;
    a.RotationComponentEnabled = true;
    a.RotationComponent.limitRotation = true;
    a.RotationComponent.axis = UIAnimatorComponent::UIRotationComponent::RotationAxis::Z;
    a.RotationComponent.rotationAngle = 45.0f;
    a.RotationComponent.degreesPerSecond = 1.0f;
    a.Initialize();
    std::vector<double> plusEnds;
    // Starting at the lower end with rising set means the first fall in the angle marks an upper
    // end.
    float lo = 0, hi = 0, prev = -45.0f;
    bool rising = true;
    for (int i = 0; i < 60 * 6; ++i) {
        world.Frame();
        a.Update();
        float z = ZAngle(r->transform());
        lo = std::min(lo, z);
        hi = std::max(hi, z);
        // A peak is noticed one frame after the top. Each one is late in the same way, so the gap
        // between two peaks still gives the period.
        if (rising && z < prev) {
            plusEnds.push_back(Time::timeAsDouble());
            rising = false;
        } else if (!rising && z > prev) {
            rising = true;
        }
        prev = z;
    }
    EXPECT_NEAR(lo, -45.0f, 0.05f);
    EXPECT_NEAR(hi, 45.0f, 0.05f);
    // Six seconds hold about three swings of 2 s. Two peaks are the least that give a period, and
    // ASSERT stops before the indexing below if they are lacking.
    ASSERT_GE(plusEnds.size(), 2u);
    EXPECT_NEAR(plusEnds[1] - plusEnds[0], 2.0, 0.05);
}

TEST(UIAnimator, FreeRotationSpinsSteadilyFromZero) {
    TestWorld world;
    RectTransform* r = Element(world);
    r->transform().SetLocalEulerAngles({0, 0, 80});  // the origin is not applied
    auto* anim = r->gameObject().AddComponent<game::UICanvasAnimator>();
    UIAnimatorComponent a;
    a.rectTransform = r;
    a.RotationComponentEnabled = true;
    a.RotationComponent.axis = UIAnimatorComponent::UIRotationComponent::RotationAxis::Z;
    a.RotationComponent.degreesPerSecond = 90.0f;
    anim->uiAnimators = {a};
    world.RunFor(0.5);
    // Half a second at 90 degrees a second gives 45; counting from the initial 80 would give 125.
    // The tolerance is just over the 1.5 degrees turned in one frame.
    EXPECT_NEAR(ZAngle(r->transform()), 45.0f, 1.6f);
}

TEST(EnableAnimation, WaitsThenGrowsAlongTheCurveNeverPastTheEndScale) {
    struct Case {
        const char* name;
        game::AnimationCurve curve;
        float maxAllowed;
    } cases[] = {
        {"overshoot", game::AnimationCurve({{0, 0, 0, 8}, {0.5f, 1.6f, 0, 0}, {1, 1, 0, 0}}), 2.0f},
        {"below zero", game::AnimationCurve({{0, -1, 0, 0}, {1, -1, 0, 0}}), 0.0f},
    };
    for (const Case& c : cases) {
        TestWorld world;
        RectTransform* r = Element(world);
        // Set before the component is added, because the scale found then becomes the end scale
        // checked below.
        r->transform().SetLocalScale(Vector3(2.0f));
        auto* e = r->gameObject().AddComponent<game::EnableAnimation>();
        e->animationCurve = c.curve;
        double start = Time::timeAsDouble();
        double grewAt = -1.0;
        float biggest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            world.Frame();
            float s = r->transform().localScale().x;
            // Readings stop before the final jump to the end scale. In the below zero case that
            // jump to 2 would break the limit of 0. In the overshoot case the curve's 1.6 would
            // give 3.2 without the cap at 2.
            if (Time::timeAsDouble() - start < 0.48) biggest = std::max(biggest, s);  // while growing
            if (grewAt < 0.0 && s > 0.0f) grewAt = Time::timeAsDouble() - start;
        }
        EXPECT_LE(biggest, c.maxAllowed + 1e-5f) << c.name;
        EXPECT_EQ(r->transform().localScale(), Vector3(2.0f)) << c.name;  // exactly the end scale at the end
        // The below zero curve shows nothing until the final jump, so only the overshoot case can
        // time the end of the wait.
        if (c.maxAllowed > 0.0f) {
            // Zero for 0.3 s; the frame-stepped waits may each end up to a frame late.
            EXPECT_GE(grewAt, 0.3) << c.name;
            EXPECT_LE(grewAt, 0.3 + 3.5 / 60.0) << c.name;
        }
        EXPECT_EQ(e->_endScale, Vector3(2.0f));
    }
}

TEST(EnableAnimation, ReplaysOnEachEnableAndZeroTimeFinishesAtOnce) {
    TestWorld world;
    RectTransform* r = Element(world);
    auto* e = r->gameObject().AddComponent<game::EnableAnimation>();
    e->animationCurve = game::AnimationCurve::Linear(0, 0, 1, 1);
    world.RunFor(0.6);
    EXPECT_EQ(r->transform().localScale(), Vector3(1.0f));
    r->gameObject().SetActive(false);
    // Checked with no frame in between: the scale is already zero once the object is off, so the
    // next enable starts from nothing.
    EXPECT_EQ(r->transform().localScale(), Vector3(0.0f));
    // Only the growing time is zero; the 0.3 s wait remains. The element is still hidden after 0.2
    // s and at full size after 0.35 s.
    e->enableTime = 0.0f;
    r->gameObject().SetActive(true);
    world.RunFor(0.2);
    EXPECT_EQ(r->transform().localScale(), Vector3(0.0f));
    world.RunFor(0.15);
    // The end scale is still 1 although the element stood at zero when enabled again, so a replay
    // must not take the current scale as its new end.
    EXPECT_EQ(r->transform().localScale(), Vector3(1.0f));
}
