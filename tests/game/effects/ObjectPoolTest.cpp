/*
 * Checks a pool that lends out game objects from a queue of free copies and keeps a separate list
 * of the copies it made. Initialize fills both, GetGO takes from the queue and grows the list when
 * the queue is dry, and ReturnGO or ResetMoneyPool puts copies back. The tests compare the two
 * containers, because an object queued twice could be lent to two users at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/scene/Scene.h"
#include "game/effects/ObjectPool.h"
#include "support/TestWorld.h"

using namespace engine;
using game::ObjectPool;

namespace {

struct ObjectWorld {
    // The template must be set before Initialize, which makes the copies from it. The pool stands
    // at y = 2, so a copy's world and local positions differ.
    explicit ObjectWorld(int size = 20, bool withTemplate = true) {
        GameObject* go = world.Create("Money Pool");
        go->transform().SetPosition(Vector3(0.0f, 2.0f, 0.0f));
        pool = go->AddComponent<ObjectPool>();
        pool->goPoolSize = size;
        if (withTemplate) pool->goTemplate = Prefab("Coin", [](Scene& s) { return s.Create("Coin"); });
        pool->Initialize();
    }
    // Counts how often one object is queued; anything above 1 is a double return.
    int Queued(GameObject* go) const {
        return int(std::count_if(pool->_goQueue.begin(), pool->_goQueue.end(),
                                 [go](const Ref<GameObject>& r) { return r == go; }));
    }
    testing_support::TestWorld world;
    ObjectPool* pool = nullptr;
};

TEST(ObjectPool, MakesAtLeastTwoFreeCopies) {
    // Sizes -1, 0 and 1 are all raised to 2, while 5 stays 5.
    for (int size : {-1, 0, 1, 2, 5}) {
        ObjectWorld w(size);
        ASSERT_EQ(int(w.pool->_goList.size()), std::max(2, size));
        EXPECT_EQ(w.pool->_goQueue.size(), w.pool->_goList.size());
        for (auto& go : w.pool->_goList) {
            EXPECT_EQ(go->name(), "Free");
            EXPECT_FALSE(go->activeSelf());
            EXPECT_EQ(go->transform().parent(), &w.pool->transform());
        }
    }
}

TEST(ObjectPool, GrowsByOneWhenDryAndHandsOutInactiveCopiesNamedGO) {
    ObjectWorld w;
    std::vector<GameObject*> out;
    // The default pool holds 20 copies, so the 21st request is the one that makes it grow.
    for (int i = 0; i < 21; ++i) out.push_back(w.pool->GetGO());
    EXPECT_EQ(w.pool->_goList.size(), 21u);
    EXPECT_TRUE(w.pool->_goQueue.empty());
    EXPECT_EQ(out[20]->name(), "GO");
    EXPECT_FALSE(out[20]->activeSelf());
    // A set drops duplicates, so 21 entries mean that no copy was lent twice.
    EXPECT_EQ(std::set<GameObject*>(out.begin(), out.end()).size(), 21u);
}

TEST(ObjectPool, ResetTakesEveryLiveCopyBackWhereItStandsAndQueuesItOnce) {
    ObjectWorld w(3);
    GameObject* a = w.pool->GetGO();
    GameObject* b = w.pool->GetGO();
    GameObject* gone = w.pool->GetGO();
    for (GameObject* go : {a, b, gone}) {
        go->transform().SetParent(nullptr);
        go->SetActive(true);
    }
    a->transform().SetPositionAndRotation(Vector3(4.0f, 0.0f, 1.0f), Quat::Euler(0.0f, 45.0f, 0.0f));
    a->transform().SetLocalScale(Vector3(3.0f));
    w.pool->ReturnGO(b);  // returned once before the reset
    // The destroyed copy stays in the pool's list, so the reset has to step over it.
    w.world.scene().Destroy(gone);
    w.world.Frame();

    w.pool->ResetMoneyPool();
    EXPECT_EQ(w.pool->_goQueue.size(), 2u);
    for (GameObject* go : {a, b}) {
        EXPECT_EQ(w.Queued(go), 1);
        EXPECT_EQ(go->name(), "Free");
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(go->transform().parent(), &w.pool->transform());
        EXPECT_EQ(go->transform().localScale(), Vector3(1.0f));
    }
    // The world position survives the move back under the pool, while the 45 degree turn and the
    // scale of 3 are undone.
    EXPECT_NEAR(glm::length(a->transform().position() - Vector3(4.0f, 0.0f, 1.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(a->transform().localEulerAngles()), 0.0f, 1e-3f);
    // The pool skips what is gone from then on too.
    EXPECT_NE(w.pool->GetGO(), nullptr);
    EXPECT_NE(w.pool->GetGO(), nullptr);
    // Two requests use up the two queued copies without growth, and the destroyed one still counts
    // in the list.
    EXPECT_EQ(w.pool->_goList.size(), 3u);
}

TEST(ObjectPool, TakesInAStrangerWithoutListingIt) {
    ObjectWorld w(2);
    GameObject* stranger = w.world.Create("Stranger");
    w.pool->ReturnGO(stranger);
    // A second return of the same object, or a null one, adds nothing to the queue.
    w.pool->ReturnGO(stranger);
    w.pool->ReturnGO(nullptr);
    EXPECT_EQ(w.Queued(stranger), 1);
    EXPECT_EQ(w.pool->_goList.size(), 2u);
    EXPECT_EQ(stranger->name(), "Free");
}

TEST(ObjectPool, WithoutATemplateTheFirstRequestIsAnError) {
    ObjectWorld w(5, false);
    EXPECT_TRUE(w.pool->_goList.empty());
    // Initialize tolerates the missing template and makes no copies; the error comes only when one
    // is requested.
    EXPECT_THROW(w.pool->GetGO(), std::runtime_error);
}

}  // namespace
