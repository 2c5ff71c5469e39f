/*
 * Checks that handles to a destroyed object and its component turn empty once the frame has run,
 * and that instantiating a prefab, or an object made from one, runs the prefab's build function.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Keeper : public Component {
public:
    int id = 0;
};

TEST(Ref, ReadsEmptyOnceTheTargetIsFreed) {
    TestWorld world;
    GameObject* go = world.Create("A");
    Ref<GameObject> objRef(go);
    Ref<Keeper> compRef(go->AddComponent<Keeper>());
    // Converted from the derived handle, so the checks below also cover a base-typed handle to the
    // same component.
    Ref<Component> baseRef = compRef;
    EXPECT_TRUE(objRef && compRef && baseRef);
    Destroy(go);
    EXPECT_TRUE(objRef);  // until the end of the frame
    world.Frame();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(baseRef.Get(), nullptr);
    // A new object, possibly at the same address, is never seen through the old handle.
    world.Create("B")->AddComponent<Keeper>();
    EXPECT_FALSE(compRef);
}

TEST(Prefab, InstantiateRemembersThePrefabAndCopiesRebuildIt) {
    TestWorld world;
    int builds = 0;
    Prefab cone("Cone", [&](Scene& s) {
        ++builds;
        GameObject* root = s.Create("Cone");
        s.Create("Tip", &root->transform());
        root->AddComponent<Keeper>()->id = 5;
        return root;
    });
    GameObject* a = Instantiate(cone, Vector3(1, 2, 3), Quat::Euler(0, 90, 0));
    EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(a->transform().childCount(), 1);
    GameObject* b = Instantiate(*a, Vector3(0, 0, 5), Quat::identity);
    // One build for the prefab and one for the copy of a, so 1 + 1 = 2.
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(b->prefab() == cone);
    // The build function sets 5 on each run, so this holds without copying the id from a.
    EXPECT_EQ(b->GetComponent<Keeper>()->id, 5);
}

}  // namespace
