/*
 * Pins down which hooks the scene calls on components, in what order and in which frame. Recorder
 * writes each hook it gets as "tag.Hook" into the log of the running test, reached through the
 * journal pointer, and the tests compare the whole log after stepping a TestWorld. Many tests run
 * a first frame and clear the log, so that only the hooks under test remain. A frame of 0 seconds
 * runs no fixed step but still updates, and it still frees destroyed objects at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Recorders are made by AddComponent, even inside scene builders, and so cannot be handed the
// fixture; they find its log here. It is null outside a test, and a Recorder's hook called then
// would crash.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    std::string tag = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (!quiet) Note("FixedUpdate");
    }
    void Update() override {
        if (!quiet) Note("Update");
    }
    void LateUpdate() override {
        if (!quiet) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Silences only the three per-frame hooks, so a test can run several frames and still compare
    // a short log of the one-time ones.
    bool quiet = false;

private:
    void Note(const char* hook) { journal->push_back(tag + "." + hook); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    // The TestWorld is a local of the test body and is gone by now, so hooks called while it is
    // torn down still had a log to write to.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectRunsHooksInEngineOrder) {
    TestWorld world;
    GameObject* go = world.Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(log, (Lines{"r.Awake", "r.OnEnable"}));  // at once, outside building
    log.clear();
    world.Frame(0.02);  // exactly one fixed step
    // Start waits for the first frame and comes before the first fixed step, not only before
    // Update.
    EXPECT_EQ(log, (Lines{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    log.clear();
    Destroy(go);
    EXPECT_TRUE(log.empty());  // destroyed at the end of the frame
    world.Frame(0.0);
    // The object gets no Update in this frame, because it was already marked as destroyed.
    EXPECT_EQ(log, (Lines{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivation) {
    TestWorld world;
    GameObject* go = world.Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>()->quiet = true;
    world.Frames(3);
    EXPECT_TRUE(log.empty());  // no Awake while inactive
    go->SetActive(true);
    EXPECT_EQ(log, (Lines{"r.Awake", "r.OnEnable"}));
    // Activation gives Awake and OnEnable at once, but Start only comes with the next frame.
    world.Frame();
    EXPECT_EQ(log.back(), "r.Start");
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(log, (Lines{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable", "r.OnEnable"}));  // Awake and Start once
}

TEST_F(LifecycleTest, ObjectUnderInactiveParentIsInactiveInHierarchy) {
    TestWorld world;
    GameObject* parent = world.Create("P");
    parent->SetActive(false);
    // The child's own flag stays true under the inactive parent; hooks follow the state of the
    // whole chain, so they come when the parent is switched on.
    GameObject* child = world.Create("C", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    r->quiet = true;
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(log, (Lines{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, BuildingDefersAwakeUntilFieldsAreSet) {
    TestWorld world;
    std::string seenInAwake;
    class Reader : public Component {
    public:
        std::string* out = nullptr;
        std::string value = "default";
        // Outside a construction scope this would run inside AddComponent, while out is still
        // null.
        void Awake() override { *out = value; }
    };
    {
        // The held-back Awake runs when this scope closes, so all fields have to be set before its
        // closing brace.
        Scene::ConstructionScope building(world.scene());
        auto* r = world.Create("A")->AddComponent<Reader>();
        r->out = &seenInAwake;
        r->value = "set by the builder";
    }
    EXPECT_EQ(seenInAwake, "set by the builder");
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNotStartOrUpdate) {
    TestWorld world;
    GameObject* go = world.Create("A");
    Recorder* r;
    {
        // Without the scope the component would get OnEnable at once inside AddComponent, before
        // it could be disabled.
        Scene::ConstructionScope building(world.scene());
        r = go->AddComponent<Recorder>();
        r->SetEnabled(false);
    }
    world.Frames(2);
    EXPECT_EQ(log, (Lines{"r.Awake"}));
    // From here on the component gets per-frame hooks as well, which would clutter the log.
    r->quiet = true;
    r->SetEnabled(true);
    world.Frame();
    EXPECT_EQ(log, (Lines{"r.Awake", "r.OnEnable", "r.Start"}));
}

TEST_F(LifecycleTest, DestroyedObjectIsSkippedAtOnceAndFreedAtEndOfFrame) {
    TestWorld world;
    class Killer : public Component {
    public:
        GameObject* victim = nullptr;
        void Update() override {
            if (victim) Destroy(victim);
            // The object is freed at the end of this frame, so the pointer must not be used again.
            victim = nullptr;
        }
    };
    Killer* killer = world.Create("Killer")->AddComponent<Killer>();  // created first: runs first
    GameObject* victim = world.Create("Victim");
    // A Ref turns false once its object is gone, so it can be asked after the frame, when the raw
    // pointer must no longer be touched.
    Ref<Recorder> ref(victim->AddComponent<Recorder>());
    // Destroying the victim must take its children along.
    Ref<GameObject> childRef(world.Create("Child", &victim->transform()));
    // Uses up the Start calls, so that the log below holds nothing but the destruction.
    world.Frame(0.0);
    log.clear();
    killer->victim = victim;
    world.Frame(0.0);
    // The victim's Update was skipped in the frame it was destroyed; it is gone at the frame's end.
    EXPECT_EQ(log, (Lines{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
}

// A component that owns an object elsewhere in the scene (a label on a shared canvas) destroys
// it from its OnDestroy: that object still gets its own hooks and is freed at the same frame end.
TEST_F(LifecycleTest, AnObjectDestroyedFromOnDestroyGetsItsHooksAndIsFreedTheSameFrame) {
    TestWorld world;
    class Owner : public Component {
    public:
        GameObject* owned = nullptr;
        // Runs while the scene is already destroying objects at the frame's end, so this request
        // arrives in the middle of that work and must not be left for the next frame.
        void OnDestroy() override { Destroy(owned); }
    };
    GameObject* elsewhere = world.Create("Canvas");
    GameObject* owned = world.Create("Owned", &elsewhere->transform());
    Recorder* recorder = owned->AddComponent<Recorder>();
    recorder->tag = "owned";
    recorder->quiet = true;
    GameObject* owner = world.Create("Owner");
    owner->AddComponent<Owner>()->owned = owned;
    Ref<GameObject> ownedRef(owned);
    world.Frame(0.0);
    log.clear();
    Destroy(owner);
    world.Frame(0.0);
    EXPECT_EQ(log, (Lines{"owned.OnDisable", "owned.OnDestroy"}));
    EXPECT_FALSE(ownedRef);
    // The surviving parent must drop the freed child from its list, or it would keep a dangling
    // pointer.
    EXPECT_EQ(elsewhere->transform().childCount(), 0);
}

TEST_F(LifecycleTest, SceneReloadDestroysEverythingAndKeepsClassWideMembers) {
    // Being static, it can be used in the builder below without a capture, and it keeps its value
    // across the reload.
    static int classWideCounter = 0;  // a class-wide member lives outside scenes
    TestWorld world;
    SceneManager::Register(7, "Reloadable", [](Scene& s) {
        auto* r = s.Create("Thing")->AddComponent<Recorder>();
        r->quiet = true;
        ++classWideCounter;
    });
    // Loads at once, whereas LoadScene below only asks for a load that happens at the end of the
    // frame.
    SceneManager::LoadSceneNow(7);
    world.Frame();
    Ref<Recorder> first(SceneManager::Active().FindFirst<Recorder>());
    ASSERT_TRUE(first);
    log.clear();
    SceneManager::LoadScene(7);
    EXPECT_TRUE(first);  // still there until the end of the frame
    world.Frame();
    EXPECT_FALSE(first);
    // The old scene is taken down completely before the new one is built. The new object has no
    // Start yet, as that comes with its first frame.
    EXPECT_EQ(log, (Lines{"r.OnDisable", "r.OnDestroy", "r.Awake", "r.OnEnable"}));
    // The builder ran twice, once for each load.
    EXPECT_EQ(classWideCounter, 2);
    EXPECT_NE(SceneManager::Active().FindFirst<Recorder>(), nullptr);
    // The registry is static too, so the entry would otherwise reach later tests.
    SceneManager::ClearRegistry();
}

TEST_F(LifecycleTest, ExceptionInHookIsLoggedWithClassAndObjectAndFrameGoesOn) {
    TestWorld world;
    class Thrower : public Component {
    public:
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the good one and so updated first: the good one's Update in the log proves
    // that the frame went on after the exception.
    world.Create("Bad Car")->AddComponent<Thrower>();
    auto* r = world.Create("Good")->AddComponent<Recorder>();
    log.clear();
    world.Frame(0.0);
    EXPECT_TRUE(world.log().Contains("Error: Thrower on 'Bad Car' threw in Update: boom"));
    EXPECT_EQ(log, (Lines{"r.Start", "r.Update", "r.LateUpdate"}));
    (void)r;
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateJoinNextFrame) {
    TestWorld world;
    class Spawner : public Component {
    public:
        bool done = false;
        void Update() override {
            // Spawns a single object; without this check each later frame would add another.
            if (done) return;
            done = true;
            // Holds Awake back until the tag is set; otherwise the log would show "r.Awake"
            // instead of "s.Awake".
            Scene::ConstructionScope building(scene());
            scene().Create("Spawned")->AddComponent<Recorder>()->tag = "s";
        }
    };
    world.Create("Spawner")->AddComponent<Spawner>();
    world.Frame(0.0);
    // The new component wakes within the frame that made it, but gets no Start, Update or
    // LateUpdate until the next one.
    EXPECT_EQ(log, (Lines{"s.Awake", "s.OnEnable"}));
    world.Frame(0.0);
    EXPECT_EQ(log, (Lines{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "s.LateUpdate"}));
}

// The scene calls a per-frame hook only on classes that have one; an override inherited from a
// base class or declared private must still run, in creation order among the others.
TEST_F(LifecycleTest, FrameHooksReachEveryOverrideInCreationOrder) {
    TestWorld world;
    class UpdateOnly : public Component {
    public:
        void Update() override { journal->push_back("u.Update"); }
    };
    class Inherited : public Recorder {};
    class Hidden : public Component {
    private:
        void LateUpdate() override { journal->push_back("h.LateUpdate"); }
    };
    class Silent : public Component {};
    GameObject* go = world.Create("Mixed");
    go->AddComponent<Silent>();
    go->AddComponent<Hidden>();
    go->AddComponent<UpdateOnly>();
    go->AddComponent<Inherited>()->tag = "i";
    world.Frame(0.0);
    log.clear();
    world.Frame(0.02);
    // The frame goes phase by phase, and creation order counts only within a phase: Hidden is
    // older than UpdateOnly, yet its LateUpdate comes after all the Updates.
    EXPECT_EQ(log, (Lines{"i.FixedUpdate", "u.Update", "i.Update", "h.LateUpdate", "i.LateUpdate"}));
    log.clear();
    // Removes one component and leaves the object. It is freed at the end of the next frame, so
    // that frame's log is dropped and the one after it is checked.
    Destroy(go->GetComponent<UpdateOnly>());
    world.Frame(0.0);
    log.clear();
    world.Frame(0.0);
    // FixedUpdate is absent only because the frame lasts 0 seconds.
    EXPECT_EQ(log, (Lines{"i.Update", "h.LateUpdate", "i.LateUpdate"}));
}

}  // namespace
