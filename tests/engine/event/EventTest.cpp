#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/Event.h"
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

}  // namespace
