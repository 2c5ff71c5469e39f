#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CARCHASE_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CARCHASE_POOL_POISONS 1
#endif
#endif
#ifdef CARCHASE_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

// Just before every block Bullet gets: where the heap block starts, its class and whether it is
// out or waiting. 16 bytes on every target (12 of fields where pointers are 4 bytes, as in the
// browser build), so a block of the natural alignment stays 16-byte aligned.
struct alignas(16) Header {
    Header* next;         // the free list's link while the block waits
    std::uint16_t cls;    // size class, or kDirect
    std::uint16_t pad;    // bytes from the heap block's start to this header
    std::uint32_t state;  // kOut or kWaiting
};
static_assert(sizeof(Header) == 16, "the header keeps 16-byte alignment");

constexpr std::uint32_t kOut = 0x0B5E55EDu;
constexpr std::uint32_t kWaiting = 0xF4EEB10Cu;
constexpr std::size_t kMinShift = 5;   // 32 bytes
constexpr std::size_t kMaxShift = 24;  // 16 MiB; larger blocks go to the heap and back
constexpr std::size_t kClasses = kMaxShift - kMinShift + 1;
constexpr std::uint16_t kDirect = 0xFFFF;
constexpr std::size_t kNaturalAlignment = alignof(std::max_align_t) > 16 ? alignof(std::max_align_t) : 16;
// What the heap itself guarantees; a block asked for at more than that is placed by hand.
constexpr std::size_t kHeapAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

// Plain global state, never destroyed: Bullet objects freed during the process's exit still find
// their pool, and the waiting blocks stay reachable (they are not leaks).
Header* freeLists[kClasses] = {};
long made[kClasses] = {};  // blocks of each class taken from the heap and not given back
std::atomic<long> heapRequests{0};
std::atomic<long> inUse{0};
std::atomic_flag lock = ATOMIC_FLAG_INIT;
bool isInstalled = false;

class Guard {
public:
    Guard() {
        while (lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Guard() { lock.clear(std::memory_order_release); }
};

std::size_t ClassOf(std::size_t size) {
    std::size_t shift = kMinShift;
    while ((std::size_t(1) << shift) < size) ++shift;
    return shift - kMinShift;
}

void Poison(void* payload, std::size_t size) {
#ifdef CARCHASE_POOL_POISONS
    ASAN_POISON_MEMORY_REGION(payload, size);
#else
    (void)payload;
    (void)size;
#endif
}
void Unpoison(void* payload, std::size_t size) {
#ifdef CARCHASE_POOL_POISONS
    ASAN_UNPOISON_MEMORY_REGION(payload, size);
#else
    (void)payload;
    (void)size;
#endif
}

[[noreturn]] void Corrupt(const char* what) {
    std::fprintf(stderr, "BulletAllocator : %s\n", what);
    std::abort();
}

// A fresh heap block with room for the header and `payload` bytes at `alignment`.
Header* FromHeap(std::size_t payload, std::size_t alignment, std::uint16_t cls) {
    const std::size_t extra = alignment > kHeapAlignment ? alignment : 0;
    auto* base = static_cast<unsigned char*>(::operator new(sizeof(Header) + payload + extra));
    heapRequests.fetch_add(1, std::memory_order_relaxed);
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(base) + sizeof(Header);
    if (extra) at = (at + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
    auto* h = reinterpret_cast<Header*>(at - sizeof(Header));
    h->pad = std::uint16_t(reinterpret_cast<unsigned char*>(h) - base);
    h->cls = cls;
    return h;
}

void* Payload(Header* h) {
    return reinterpret_cast<unsigned char*>(h) + sizeof(Header);
}

void* PoolAllocate(std::size_t size, int alignment) {
    return BulletAllocator::Allocate(size, alignment);
}
void PoolFree(void* block) {
    BulletAllocator::Free(block);
}
void* PoolAllocateUnaligned(std::size_t size) {
    return BulletAllocator::Allocate(size, int(kNaturalAlignment));
}

}  // namespace

bool BulletAllocator::Install() {
    if (isInstalled) return true;
    btAlignedAllocSetCustomAligned(PoolAllocate, PoolFree);
    btAlignedAllocSetCustom(PoolAllocateUnaligned, PoolFree);
    isInstalled = true;
    return true;
}

bool BulletAllocator::installed() {
    return isInstalled;
}

void* BulletAllocator::Allocate(std::size_t size, int alignment) {
    if (size == 0) size = 1;
    const std::size_t align = alignment > 0 ? std::size_t(alignment) : kNaturalAlignment;
    inUse.fetch_add(1, std::memory_order_relaxed);
    // Over-aligned or huge requests are rare (none in a step): straight from the heap.
    if (align > kNaturalAlignment || size > (std::size_t(1) << kMaxShift)) {
        Header* h = FromHeap(size, align, kDirect);
        h->state = kOut;
        h->next = nullptr;
        return Payload(h);
    }
    const std::size_t cls = ClassOf(size);
    const std::size_t classSize = std::size_t(1) << (cls + kMinShift);
    Header* h = nullptr;
    {
        Guard guard;
        h = freeLists[cls];
        if (h) freeLists[cls] = h->next;
    }
    if (h) {
        if (h->state != kWaiting) Corrupt("a waiting block was overwritten");
        Unpoison(Payload(h), classSize);
    } else {
        h = FromHeap(classSize, align, std::uint16_t(cls));
        Guard guard;
        ++made[cls];
    }
    h->state = kOut;
    h->next = nullptr;
    return Payload(h);
}

void BulletAllocator::Free(void* block) {
    if (!block) return;
    auto* h = reinterpret_cast<Header*>(static_cast<unsigned char*>(block) - sizeof(Header));
    if (h->state == kWaiting) Corrupt("a block was freed twice");
    if (h->state != kOut) Corrupt("a block that did not come from the pool was freed");
    inUse.fetch_sub(1, std::memory_order_relaxed);
    if (h->cls == kDirect) {
        h->state = 0;
        ::operator delete(reinterpret_cast<unsigned char*>(h) - h->pad);
        return;
    }
    const std::size_t cls = h->cls;
    if (cls >= kClasses) Corrupt("a block's size class was overwritten");
    h->state = kWaiting;
    Poison(block, std::size_t(1) << (cls + kMinShift));
    Guard guard;
    h->next = freeLists[cls];
    freeLists[cls] = h;
}

void BulletAllocator::Reserve(std::size_t size, long count) {
    if (size == 0 || size > (std::size_t(1) << kMaxShift)) return;
    const std::size_t cls = ClassOf(size);
    const std::size_t classSize = std::size_t(1) << (cls + kMinShift);
    for (;;) {
        {
            Guard guard;
            if (made[cls] >= count) return;
            ++made[cls];
        }
        Header* h = FromHeap(classSize, kNaturalAlignment, std::uint16_t(cls));
        h->state = kWaiting;
        Poison(Payload(h), classSize);
        Guard guard;
        h->next = freeLists[cls];
        freeLists[cls] = h;
    }
}

long BulletAllocator::ReleaseWaiting() {
    long released = 0;
    for (std::size_t cls = 0; cls < kClasses; ++cls) {
        Header* h = nullptr;
        {
            Guard guard;
            h = freeLists[cls];
            freeLists[cls] = nullptr;
        }
        while (h) {
            Header* next = h->next;
            {
                Guard guard;
                --made[cls];
            }
            Unpoison(Payload(h), std::size_t(1) << (cls + kMinShift));
            h->state = 0;
            ::operator delete(reinterpret_cast<unsigned char*>(h) - h->pad);
            h = next;
            ++released;
        }
    }
    return released;
}

long BulletAllocator::HeapRequests() {
    return heapRequests.load(std::memory_order_relaxed);
}

long BulletAllocator::BlocksInUse() {
    return inUse.load(std::memory_order_relaxed);
}

}  // namespace engine
