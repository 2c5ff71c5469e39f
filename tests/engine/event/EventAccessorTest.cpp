// The stand-in for an event held elsewhere: every call reaches the event its source gives at
// that moment, with the event's own syntax.
#include <gtest/gtest.h>

#include "engine/event/EventAccessor.h"
#include "engine/event/Event.h"

namespace {

engine::Event<int> first;
engine::Event<int> second;
engine::Event<int>* current = &first;
engine::Event<int>& Current() {
    return *current;
}

struct Counter {
    int sum = 0;
    void Hear(int value) { sum += value; }
};

constexpr engine::EventAccessor<&Current> OnValue{};

TEST(EventAccessor, EveryCallReachesTheEventTheSourceGivesThen) {
    Counter counter;
    OnValue.Add(&counter, &Counter::Hear);
    int heard = 0;
    const int token = OnValue.Add([&](int value) { heard = value; });
    OnValue.Raise(3);
    OnValue(4);
    EXPECT_EQ(counter.sum, 7);
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(OnValue.Count(), 2);

    current = &second;  // another scene's event: nothing of the first one's listeners
    EXPECT_TRUE(OnValue.Empty());
    OnValue.Raise(10);
    EXPECT_EQ(counter.sum, 7);
    OnValue.Add(&counter, &Counter::Hear);
    OnValue.Clear();
    EXPECT_TRUE(second.Empty());

    current = &first;
    OnValue.Remove(&counter, &Counter::Hear);
    OnValue.Remove(token);
    EXPECT_TRUE(first.Empty());
}

}  // namespace
