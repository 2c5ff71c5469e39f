/*
 * Checks a pool that keeps a fixed ring of effect copies for each row of its data table.
 * PoolRoutine builds the rings, after which the static calls reach the pool through its shared
 * instance and hand out copies in turn, even ones still in use. PlayVFX also places the copy, in
 * the world or under a parent, and can record it under an identifier for StopVFX to find. Before
 * the routine has started, requests give null.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/effects/VFXPool.h"
#include "support/TestWorld.h"

using namespace engine;
using game::VFXPool;
using game::VFXType;

namespace {

// Row 0 "Spark" (6 copies), row 1 "Smoke" (pool size 0, so 1 copy).
struct VfxWorld {
    // The data must be assigned before the routine starts, since the rings are built from it. With
    // start false the pool exists but has no rings.
    explicit VfxWorld(bool start = true) {
        auto data = std::make_shared<game::VFXData>();
        auto prefab = [](const char* name) { return Prefab(name, [name](Scene& s) { return s.Create(name); }); };
        data->Entries = {{"Spark", prefab("Spark"), 6}, {"Smoke", prefab("Smoke"), 0}};
        GameObject* go = world.Create("VFXPool");
        go->transform().SetPosition(Vector3(0.0f, 10.0f, 0.0f));
        pool = go->AddComponent<VFXPool>();
        pool->VFXData = data;
        if (start) pool->StartRoutine(pool->PoolRoutine());
    }
    testing_support::TestWorld world;
    VFXPool* pool = nullptr;
};

// These values are row indexes into the table built above.
constexpr VFXType kSpark{0}, kSmoke{1};

TEST(VFXPool, RequestsBeforeItsRoutineStartsReturnNone) {
    VfxWorld w(false);
    // The instance is registered as soon as the component is added, so the null results below come
    // from the missing rings and not from a missing pool.
    EXPECT_EQ(VFXPool::StaticInstance(), w.pool);
    EXPECT_EQ(VFXPool::GetVFX(kSpark), nullptr);
    EXPECT_EQ(VFXPool::PlayVFX(kSpark, Vector3(1.0f)), nullptr);
    EXPECT_EQ(VFXPool::PlayVFX(kSpark, Vector3(1.0f), "a"), nullptr);
    EXPECT_TRUE(w.pool->ActiveVFX.empty());
}

TEST(VFXPool, RingsHandOutCopiesInTurnAndTheSeventhIsTheFirstAgain) {
    VfxWorld w;
    ASSERT_EQ(w.pool->m_Instances.size(), 2u);
    EXPECT_EQ(w.pool->m_Instances[0].size(), 6u);
    EXPECT_EQ(w.pool->m_Instances[1].size(), 1u);  // a size below 1 counts as 1
    for (auto& vfx : w.pool->m_Instances[0]) {
        EXPECT_FALSE(vfx->Effect->activeSelf());
        EXPECT_EQ(vfx->Effect->transform().parent(), &w.pool->transform());
    }
    std::vector<GameObject*> handed;
    // Six copies serve requests 0 to 5, and request 6 wraps round to copy 0 although nobody gave
    // it back.
    for (int i = 0; i < 7; ++i) handed.push_back(VFXPool::GetVFX(kSpark)->Effect.Get());
    EXPECT_EQ(handed[6], handed[0]);
    for (int i = 1; i < 6; ++i) EXPECT_NE(handed[i], handed[0]);
    EXPECT_TRUE(handed[0]->activeSelf());
    EXPECT_EQ(w.pool->m_Instances[0].size(), 6u);
    EXPECT_EQ(VFXPool::GetVFX(kSmoke)->Effect.Get(), VFXPool::GetVFX(kSmoke)->Effect.Get());
    // The table has rows 0 and 1 only, so row 2 is out of range and throws instead of returning
    // null.
    EXPECT_THROW(VFXPool::GetVFX(VFXType{2}), std::out_of_range);
}

TEST(VFXPool, AnIdentifierHoldsOneEffectAndStoppingPutsItBackUnderThePool) {
    VfxWorld w;
    auto first = VFXPool::PlayVFX(kSpark, Vector3(3.0f, 0.0f, 0.0f), "boost");
    auto second = VFXPool::PlayVFX(kSpark, Vector3(4.0f, 0.0f, 0.0f), "boost");
    // Reusing the identifier stops the effect it held before, so one name never leaves two effects
    // running.
    EXPECT_FALSE(first->Effect->activeSelf());
    // The pool stands at y = 10, so a stopped copy does not simply sit at its parent's position.
    EXPECT_EQ(first->Effect->transform().position(), Vector3(0.0f));  // at the world origin
    EXPECT_EQ(first->Effect->transform().parent(), &w.pool->transform());
    ASSERT_EQ(w.pool->ActiveVFX.size(), 1u);
    EXPECT_EQ(w.pool->ActiveVFX["boost"], second);
    EXPECT_EQ(second->Effect->transform().position(), Vector3(4.0f, 0.0f, 0.0f));
    VFXPool::StopVFX("nothing");  // not recorded: nothing happens
    EXPECT_TRUE(second->Effect->activeSelf());
    VFXPool::StopVFX("boost");
    EXPECT_FALSE(second->Effect->activeSelf());
    EXPECT_TRUE(w.pool->ActiveVFX.empty());
    VFXPool::DeactivateVFX(nullptr);
}

TEST(VFXPool, UnderAParentItSitsAMetreUpAndComesBackOrIsReplacedWhenItsTurnComes) {
    VfxWorld w;
    GameObject* car = w.world.Create("Car");
    car->transform().SetPosition(Vector3(20.0f, 0.0f, 0.0f));
    auto onCar = VFXPool::PlayVFX(kSmoke, &car->transform());
    EXPECT_EQ(onCar->Effect->transform().parent(), &car->transform());
    // The metre is a local offset: with the car at x = 20, the copy appears at (20, 1, 0).
    EXPECT_EQ(onCar->Effect->transform().localPosition(), Vector3(0.0f, 1.0f, 0.0f));
    // The ring's only copy is handed out again in the world: it leaves the car.
    auto inWorld = VFXPool::PlayVFX(kSmoke, Vector3(-5.0f, 0.0f, 0.0f));
    EXPECT_EQ(inWorld, onCar);
    EXPECT_EQ(inWorld->Effect->transform().parent(), &w.pool->transform());
    // Moving the car shows that the link is really cut, because a copy still parented to it would
    // move too.
    car->transform().SetPosition(Vector3(50.0f, 0.0f, 0.0f));
    EXPECT_EQ(inWorld->Effect->transform().position(), Vector3(-5.0f, 0.0f, 0.0f));

    // A copy that went with its parent is replaced, and the ring keeps working.
    VFXPool::PlayVFX(kSmoke, &car->transform());
    // Destroying the car takes its child copy along, leaving the ring's only slot without an
    // object. The next request has to fill that slot again under the pool.
    w.world.scene().Destroy(car);
    w.world.Frame();
    auto again = VFXPool::GetVFX(kSmoke);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->Effect);
    EXPECT_TRUE(again->Effect->activeSelf());
    EXPECT_EQ(again->Effect->transform().parent(), &w.pool->transform());
    w.pool->ResetPool();  // skips nothing alive, breaks on nothing gone
    EXPECT_FALSE(again->Effect->activeSelf());
}

TEST(VFXPool, DelayedDeactivationWaitsGameTimeAndOnlyDeactivates) {
    VfxWorld w;
    auto vfx = VFXPool::PlayVFX(kSpark, Vector3(7.0f, 0.0f, 0.0f));
    // This overload is a routine and does nothing unless it is started on a component.
    w.pool->StartRoutine(w.pool->DeactivateVFX(vfx, 0.5f));
    // At 0.4 seconds the 0.5 second delay is still running; the next 0.2 brings the total to 0.6
    // and past it.
    w.world.RunFor(0.4);
    EXPECT_TRUE(vfx->Effect->activeSelf());
    w.world.RunFor(0.2);
    EXPECT_FALSE(vfx->Effect->activeSelf());
    // The copy stays where it played, unlike one stopped by identifier, which moves to the world
    // origin.
    EXPECT_EQ(vfx->Effect->transform().position(), Vector3(7.0f, 0.0f, 0.0f));
}

}  // namespace
