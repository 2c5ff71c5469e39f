// A library to preload into the game (LD_PRELOAD) that counts the process's heap allocations:
// it stands in for every form of operator new, the way the benchmark binary's own counter does,
// and at exit writes the count to the file named by CARCHASE_HEAP_COUNT. The budget table runs a
// headless game twice as long as another from the same start: the difference between the two
// counts is what the longer one allocated in its steady state, step by step.
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};
// CARCHASE_HEAP_TRACE=N and CARCHASE_HEAP_TRACE_AFTER=M: the call stacks of N allocations
// after the first M go to standard error, to find what the steady state allocates.
long traceAfter = -1, traceLeft = 0;
thread_local bool tracing = false;

void Trace(long count) {
    if (traceAfter < 0 || count < traceAfter || traceLeft <= 0 || tracing) return;
    tracing = true;
    --traceLeft;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char kHead[] = "--- allocation:\n";
    if (write(STDERR_FILENO, kHead, sizeof kHead - 1) < 0) {
    }
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    tracing = false;
}

__attribute__((constructor)) void ReadTrace() {
    const char* count = std::getenv("CARCHASE_HEAP_TRACE");
    const char* after = std::getenv("CARCHASE_HEAP_TRACE_AFTER");
    if (!count || !after) return;
    traceLeft = std::atol(count);
    // backtrace() loads its unwinder on first use, which allocates: do that now.
    void* frame[1];
    tracing = true;
    backtrace(frame, 1);
    tracing = false;
    traceAfter = std::atol(after);
}

}  // namespace

namespace bench::counted {
void* Allocate(std::size_t size) {
    Trace(allocations.fetch_add(1, std::memory_order_relaxed));
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = std::size_t(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace bench::counted

namespace {

// Written with plain system calls: the program's own streams may be gone by now.
__attribute__((destructor)) void WriteCount() {
    const char* path = std::getenv("CARCHASE_HEAP_COUNT");
    if (!path) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%ld\n", allocations.load());
    if (n > 0 && write(fd, text, size_t(n)) < 0) {
    }
    close(fd);
}

}  // namespace

#include "bench/CountedNew.h"
