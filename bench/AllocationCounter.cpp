/*
 * Serves heap requests from malloc or aligned_alloc after passing them through Count, which raises
 * one process-wide total and, while a trace budget is left, prints the caller's stack. Trace sets
 * the budget that Count spends. The atomics are relaxed because they only count and order no other
 * data.
 */
#include "bench/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/physics/BulletAllocator.h"

namespace {
std::atomic<long> allocations{0};
std::atomic<int> tracing{0};
thread_local bool inTrace = false;

void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed) <= 0 || inTrace) return;
    // Several threads can pass the test above together; with 1 left, only the thread that sees 1
    // here prints.
    if (tracing.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
    inTrace = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    static const char kHead[] = "--- allocation in a measured step:\n";
    if (write(STDERR_FILENO, kHead, sizeof kHead - 1) < 0) {
    }
    backtrace_symbols_fd(frames, n, STDERR_FILENO);  // writes without allocating
    inTrace = false;
}
}  // namespace

namespace bench::counted {
void* Allocate(std::size_t size) {
    Count();
    // malloc(0) may return null, which would read as out of memory here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count();
    std::size_t a = std::size_t(align);
    // aligned_alloc gets a size rounded up to a multiple of the alignment: 20 bytes at 16 become
    // 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace bench::counted

namespace bench {
long AllocationCounter::Total() {
    return allocations.load(std::memory_order_relaxed);
}
long AllocationCounter::Bullet() {
    return long(engine::BulletAllocator::HeapRequests());
}
void AllocationCounter::Trace(int count) {
    if (count > 0) {
        // backtrace() loads its unwinder on first use, which allocates: do that now.
        void* frame[1];
        inTrace = true;
        backtrace(frame, 1);
        inTrace = false;
    }
    tracing.store(count, std::memory_order_relaxed);
}
}  // namespace bench

#include "bench/CountedNew.h"
