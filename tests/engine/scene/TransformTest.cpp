/*
 * Pins down the rotation conventions and the parent and child arithmetic of transforms. Rotations
 * are checked by the direction they turn a vector to, placements by moving and reparenting objects
 * in a small world. Vector comparisons leave a tolerance for float rounding.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, YawOfNinetyTurnsForwardToRight) {
    Quaternion q = Quat::Euler(0, 90, 0);
    ExpectNear(q * Vec3::forward, Vec3::right);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90.0f, 1e-4f);
    // The angles must come back as given: 200 stays 200, not -160, and not the equal rotation
    // (170, 20, 210).
    ExpectNear(Quat::EulerAngles(Quat::Euler(10, 200, 30)), Vector3(10, 200, 30), 1e-3f);
    ExpectNear(Quat::LookRotation(Vec3::right) * Vec3::forward, Vec3::right);
}

TEST(Transform, HierarchyPlacementAndKeepingWorldOnReparent) {
    testing_support::TestWorld world;
    Transform& parent = world.Create("P")->transform();
    parent.SetPosition(Vector3(10, 0, 0));
    parent.SetRotation(Quat::Euler(0, 90, 0));
    Transform& child = world.Create("C", &parent)->transform();
    child.SetLocalPosition(Vector3(0, 0, 2));  // two metres ahead of the parent
    // The parent's yaw turns the local (0, 0, 2) into (2, 0, 0), and its position adds 10 to x.
    ExpectNear(child.position(), Vector3(12, 0, 0));
    ExpectNear(child.forward(), Vec3::right);
    parent.SetPosition(Vector3(0, 0, 0));  // moving the parent moves the cached child
    ExpectNear(child.position(), Vector3(2, 0, 0));
    // Keeping the world placement without a parent makes (2, 0, 0) the local position too, which
    // the next reparenting carries over.
    child.SetParent(nullptr, true);
    ExpectNear(child.position(), Vector3(2, 0, 0));
    ExpectNear(child.forward(), Vec3::right);
    child.SetParent(&parent, false);  // keeps the local placement
    ExpectNear(child.localPosition(), Vector3(2, 0, 0));
    // A yaw of 90 turns right into back, so the local (2, 0, 0) lands at (0, 0, -2).
    ExpectNear(child.position(), Vector3(0, 0, -2));
}

TEST(Transform, ChildOrderAndLookup) {
    testing_support::TestWorld world;
    Transform& root = world.Create("Root")->transform();
    Transform& a = world.Create("A", &root)->transform();
    Transform& b = world.Create("B", &root)->transform();
    world.Create("Deep", &b);
    EXPECT_EQ(root.GetChild(0), &a);
    b.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    EXPECT_EQ(root.Find("B/Deep")->gameObject().name(), "Deep");
    EXPECT_EQ(root.Find("Nope"), nullptr);
}

}  // namespace
