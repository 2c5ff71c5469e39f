#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// The physics world finds moved transforms by their change count. A move above must change the
// counts of everything below even when those are dirty already (moved twice, never read between),
// reparenting must never bring a count back to an earlier value, and the shared count of watched
// scenery must move with any move above a watched transform, and only then.
TEST(Transform, ChangeCountsFollowEveryMoveAbove) {
    testing_support::TestWorld world;
    Transform& top = world.Create("Top")->transform();
    Transform& mid = world.Create("Mid", &top)->transform();
    Transform& leaf = world.Create("Leaf", &mid)->transform();
    std::vector<unsigned long> seen{leaf.changeCount()};
    auto expectNew = [&](const char* what) {
        const unsigned long now = leaf.changeCount();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), now), 0) << what;
        seen.push_back(now);
    };
    top.SetPosition(Vector3(1, 0, 0));
    expectNew("first move of the top");
    top.SetPositionAndRotation(Vector3(2, 0, 0), Quat::Euler(0, 90, 0));
    expectNew("second move of the top, the leaf still dirty");
    mid.SetLocalScale(Vector3(2.0f));
    expectNew("the middle scaled");
    mid.SetParent(nullptr, true);
    expectNew("the middle taken off the top");
    mid.SetParent(&top, true);
    expectNew("the middle put back");
    ExpectNear(leaf.position(), Vector3(2, 0, 0));

    leaf.Watch();
    unsigned long watched = Transform::watchedChanges();
    top.SetPosition(Vector3(3, 0, 0));
    EXPECT_NE(Transform::watchedChanges(), watched) << "a move above a watched transform";
    watched = Transform::watchedChanges();
    top.SetPosition(Vector3(4, 0, 0));
    EXPECT_NE(Transform::watchedChanges(), watched) << "again, the watched one still dirty";
    leaf.SetParent(nullptr, true);
    watched = Transform::watchedChanges();
    top.SetPosition(Vector3(5, 0, 0));
    EXPECT_EQ(Transform::watchedChanges(), watched) << "nothing watched is under the top any more";
    ExpectNear(leaf.position(), Vector3(4, 0, 0));
}

}  // namespace
