// The game's multicast events: a raise to 32 member handlers (a chase start reaches about as many
// civil cars, racers and views), and a component's connect and disconnect on such an event, each
// with the heap allocations it makes (a raise should make none; a connect only the list's growth).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/event/Connection.h"
#include "engine/event/Event.h"

namespace {

struct Listener {
    long heard = 0;
    void Hear(int value) { heard += value; }
};

constexpr int kHandlers = 32;

void BM_EventRaise(benchmark::State& state) {
    std::vector<Listener> listeners(kHandlers);
    engine::Event<int> event;
    std::vector<engine::Connection> connections;
    for (Listener& listener : listeners) connections.push_back(event.Connect(&listener, &Listener::Hear));
    const long before = bench::AllocationCounter::Total();
    for (auto _ : state) event.Raise(1);
    state.counters["allocsPerRaise"] =
        double(bench::AllocationCounter::Total() - before) / double(std::max<int64_t>(1, state.iterations()));
    benchmark::DoNotOptimize(listeners.front().heard);
}
BENCHMARK(BM_EventRaise);

void BM_EventConnectAndDisconnect(benchmark::State& state) {
    std::vector<Listener> listeners(kHandlers);
    engine::Event<int> event;
    std::vector<engine::Connection> connections;
    for (Listener& listener : listeners) connections.push_back(event.Connect(&listener, &Listener::Hear));
    Listener late;
    engine::Connection held = event.Connect(&late, &Listener::Hear);  // the list has its room from here on
    held.Disconnect();
    const long before = bench::AllocationCounter::Total();
    for (auto _ : state) {
        held = event.Connect(&late, &Listener::Hear);
        held.Disconnect();
    }
    state.counters["allocsPerConnect"] =
        double(bench::AllocationCounter::Total() - before) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_EventConnectAndDisconnect);

}  // namespace
