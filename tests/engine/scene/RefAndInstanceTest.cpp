/*
 * Checks how references to scene objects behave when their targets are freed, replaced or rebuilt.
 * A test sets up its own world, changes the objects in it, and runs a frame where a change takes
 * effect at the frame's end. The component defined here carries an id that tells instances apart
 * when pointers can't.
 */
#include <gtest/gtest.h>

#include "engine/scene/InstanceLookup.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Keeper : public Component {
public:
    static Keeper* Instance() { return InstanceLookup<Keeper>::Get(); }
    int id = 0;
};

TEST(Ref, ReadsEmptyOnceTheTargetIsFreed) {
    TestWorld world;
    GameObject* go = world.Create("A");
    Ref<GameObject> objRef(go);
    Ref<Keeper> compRef(go->AddComponent<Keeper>());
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

TEST(InstanceLookup, FindsTheNewObjectAfterAReload) {
    TestWorld world;
    // Being static, the counter carries on across the builder's runs: the first load gives id 1,
    // the reload id 2. Ids are compared, not addresses, since the second object may be allocated
    // where the first one was.
    static int nextId = 1;
    SceneManager::Register(3, "Keeper scene", [](Scene& s) { s.Create("K")->AddComponent<Keeper>()->id = nextId++; });
    SceneManager::LoadSceneNow(3);
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    // Copied now, because first points at a freed object after the reload.
    int firstId = first->id;
    EXPECT_EQ(Keeper::Instance(), first);  // cached
    SceneManager::LoadScene(3);
    world.Frame();
    Keeper* second = Keeper::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->id, firstId);
    SceneManager::ClearRegistry();
}

TEST(InstanceLookup, SkipsInactiveAndIsEmptyWithoutOne) {
    TestWorld world;
    // The lookup's state is static, so an instance cached by an earlier test has to be dropped
    // first.
    InstanceLookup<Keeper>::Forget();
    EXPECT_EQ(Keeper::Instance(), nullptr);
    GameObject* hidden = world.Create("Hidden");
    hidden->AddComponent<Keeper>();
    hidden->SetActive(false);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    auto* shown = world.Create("Shown")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), shown);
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
    // Instantiating the prefab ran the builder once and copying a ran it again, so b's id of 5
    // comes from the builder, not from a's fields.
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(b->prefab() == cone);
    EXPECT_EQ(b->GetComponent<Keeper>()->id, 5);
}

}  // namespace
