#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/event/Connection.h"
#include "engine/event/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void OnValue(int v) { out->push_back(name + std::to_string(v)); }
    void Other(int v) { out->push_back(name + "other" + std::to_string(v)); }
};

TEST(Event, OrderDuplicatesAndFirstMatchRemoval) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> e;
    e.Raise(0);  // no handler: nothing happens
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);  // added twice: runs twice
    e.Add(&a, &Listener::Other);
    e.Raise(1);
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "a1", "aother1"}));
    out.clear();
    e.Remove(&a, &Listener::OnValue);  // the first of the two
    e.Remove(&b, &Listener::Other);    // not added: nothing
    e.Raise(2);
    EXPECT_EQ(out, (std::vector<std::string>{"b2", "a2", "aother2"}));
}

TEST(Event, ChangesDuringRaiseTakeEffectNextRaise) {
    std::vector<std::string> out;
    Event<> e;
    Event<>::Token second = 0;
    Event<>::Token first = e.Add([&] {
        out.push_back("first");
        e.Remove(second);                        // removing a later one: it still runs this time
        e.Add([&] { out.push_back("added"); });  // adding: runs from the next raise on
    });
    second = e.Add([&] { out.push_back("second"); });
    e.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "second"}));
    out.clear();
    e.Remove(first);
    e.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"added"}));
}

TEST(Event, ClearingOrRemovingItselfDuringRaiseKeepsThisRaiseWhole) {
    std::vector<std::string> out;
    Event<> e;
    Event<>::Token self = 0;
    self = e.Add([&] {
        out.push_back("self");
        e.Remove(self);
    });
    e.Add([&] {
        out.push_back("clear");
        e.Clear();
    });
    e.Add([&] { out.push_back("last"); });
    e.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"self", "clear", "last"}));
    EXPECT_TRUE(e.Empty());
    out.clear();
    e.Raise();
    EXPECT_TRUE(out.empty());
}

TEST(Event, HandlerOfAFreedComponentIsSkipped) {
    testing_support::TestWorld world;
    // The count lives outside the component, so it can be read after the component is freed.
    struct Counter : Component {
        int* hits = nullptr;
        void Hit() { ++*hits; }
    };
    int freedHits = 0, liveHits = 0;
    Event<> e;
    auto* gone = world.Create("Gone")->AddComponent<Counter>();
    auto* kept = world.Create("Kept")->AddComponent<Counter>();
    gone->hits = &freedHits;
    kept->hits = &liveHits;
    e.Add(gone, &Counter::Hit);
    e.Add(kept, &Counter::Hit);
    e.Raise();
    EXPECT_EQ(freedHits, 1);
    EXPECT_EQ(liveHits, 1);
    Destroy(&gone->gameObject());
    world.Frame();
    e.Raise();
    EXPECT_EQ(freedHits, 1);  // its handler was skipped, never called into freed memory
    EXPECT_EQ(liveHits, 2);   // the others still run
}

TEST(Connection, TakesOffExactlyItsOwnHandlerOnce) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> e;
    Connection empty;
    EXPECT_FALSE(empty.Connected());
    empty.Disconnect();  // nothing to take off

    Connection first = e.Connect(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    Connection second = e.Connect(&a, &Listener::OnValue);  // connected twice: runs twice
    Connection plain = e.Connect([&](int v) { out.push_back("f" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "a1", "f1"}));

    out.clear();
    second.Disconnect();  // its own handler, not the first match as Remove would take
    second.Disconnect();  // again: nothing more goes
    EXPECT_FALSE(second.Connected());
    EXPECT_TRUE(first.Connected());
    e.Raise(2);
    EXPECT_EQ(out, (std::vector<std::string>{"a2", "b2", "f2"}));

    out.clear();
    Connection moved = std::move(first);
    EXPECT_FALSE(first.Connected());  // NOLINT(bugprone-use-after-move): a moved-from one is empty
    first.Disconnect();               // and takes nothing off
    plain = std::move(moved);         // the plain handler goes, the moved one stays held
    e.Raise(3);
    EXPECT_EQ(out, (std::vector<std::string>{"a3", "b3"}));

    out.clear();
    { Connection scoped = std::move(plain); }  // destroyed: its handler goes with it
    e.Raise(4);
    EXPECT_EQ(out, (std::vector<std::string>{"b4"}));
    EXPECT_EQ(e.Count(), 1);
}

// However the event's handlers go, an older connection has nothing left to take off: not even a
// handler that came later under the same number.
TEST(Connection, OutlivesItsEventAndItsHandlers) {
    struct Case {
        const char* name;
        void (*end)(std::unique_ptr<Event<>>& e);
    };
    const Case cases[] = {
        {"destroyed", [](std::unique_ptr<Event<>>& e) { e.reset(); }},
        {"cleared, then added to",
         [](std::unique_ptr<Event<>>& e) {
             e->Clear();
             e->Add([] {});
         }},
        {"assigned over",
         [](std::unique_ptr<Event<>>& e) {
             Event<> other;
             other.Add([] {});  // the same first number as the connection's
             *e = other;
         }},
        {"moved over",
         [](std::unique_ptr<Event<>>& e) {
             Event<> other;
             other.Add([] {});
             *e = std::move(other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = std::make_unique<Event<>>();
        int stale = 0;
        Connection held = e->Connect([&] { ++stale; });
        c.end(e);
        EXPECT_FALSE(held.Connected());
        const int left = e ? e->Count() : 0;
        held.Disconnect();
        EXPECT_EQ(e ? e->Count() : 0, left);
        if (e) e->Raise();
        EXPECT_EQ(stale, 0);
        held = e ? e->Connect([&] { ++stale; }) : Connection();  // a fresh one works as before
        if (e) e->Raise();
        EXPECT_EQ(stale, e ? 1 : 0);
    }
}

TEST(Connection, FollowsAMovedEventAndStaysWithTheOriginalOfACopy) {
    int runs = 0;
    Event<> original;
    Connection held = original.Connect([&] { ++runs; });
    Event<> moved = std::move(original);
    EXPECT_TRUE(held.Connected());
    moved.Raise();
    EXPECT_EQ(runs, 1);

    Event<> copy = moved;
    held.Disconnect();
    EXPECT_TRUE(moved.Empty());
    copy.Raise();  // the copy keeps its own handler
    EXPECT_EQ(runs, 2);
}

TEST(Connection, ChangesDuringARaiseTakeEffectNextRaise) {
    std::vector<std::string> out;
    Event<> e;
    Connection self, later;
    self = e.Connect([&] {
        out.push_back("self");
        self.Disconnect();
        later = Connection();  // dropped while its event raises
    });
    later = e.Connect([&] { out.push_back("later"); });
    e.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"self", "later"}));
    out.clear();
    e.Raise();
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(e.Empty());

    // The event is destroyed by one of its own handlers: this raise still runs the rest.
    auto owned = std::make_unique<Event<>>();
    Connection first = owned->Connect([&] {
        out.push_back("first");
        owned.reset();
    });
    Connection second = owned->Connect([&] {
        out.push_back("second");
        second.Disconnect();
    });
    owned->Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(first.Connected());
}

// A class-wide connection made before a class-wide event is destroyed after it at exit.
TEST(Connection, AClassWideConnectionMayOutliveAClassWideEvent) {
    static Connection atExit;
    static Event<> classWide;
    int runs = 0;
    atExit = classWide.Connect([&runs] { ++runs; });
    classWide.Raise();
    EXPECT_EQ(runs, 1);
    atExit = classWide.Connect([] {});  // the handler above holds a dead reference: it goes now
    classWide.Raise();
    EXPECT_EQ(runs, 1);
}

// A component listens while enabled; a scene object's event may be freed before its listeners.
struct Hub : Component {
    Event<int> OnValue;
};
struct EnabledListener : Component {
    Hub* hub = nullptr;
    std::vector<int>* got = nullptr;
    Connection value;
    void OnEnable() override { value = hub->OnValue.Connect(this, &EnabledListener::Take); }
    void OnDisable() override { value.Disconnect(); }
    void Take(int v) { got->push_back(v); }
};

TEST(Connection, AComponentListensWhileEnabledAndMayOutliveItsEvent) {
    testing_support::TestWorld world;
    std::vector<int> got;
    Hub* hub = nullptr;
    EnabledListener* listener = nullptr;
    {
        Scene::ConstructionScope building(world.scene());
        hub = world.Create("Hub")->AddComponent<Hub>();
        listener = world.Create("Listener")->AddComponent<EnabledListener>();
        listener->hub = hub;
        listener->got = &got;
    }
    hub->OnValue.Raise(1);
    listener->SetEnabled(false);
    hub->OnValue.Raise(2);  // a disabled listener hears nothing
    listener->SetEnabled(true);
    hub->OnValue.Raise(3);
    EXPECT_EQ(got, (std::vector<int>{1, 3}));
    EXPECT_EQ(hub->OnValue.Count(), 1);

    Destroy(&hub->gameObject());
    world.Frame();
    EXPECT_FALSE(listener->value.Connected());
    listener->SetEnabled(false);  // disconnecting from the freed event does nothing
    Destroy(&listener->gameObject());
    world.Frame();
}

}  // namespace
