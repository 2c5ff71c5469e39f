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
    struct Counter : Component {
        int hits = 0;
        void Hit() { ++hits; }
    };
    Event<> e;
    GameObject* go = world.Create("C");
    auto* c = go->AddComponent<Counter>();
    e.Add(c, &Counter::Hit);
    e.Raise();
    EXPECT_EQ(c->hits, 1);
    Destroy(go);
    world.Frame();
    e.Raise();  // must not touch freed memory
    SUCCEED();
}

}  // namespace
