#include "engine/routine/RoutinePool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CARCHASE_ROUTINE_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CARCHASE_ROUTINE_POOL_POISONS 1
#endif
#endif
#ifdef CARCHASE_ROUTINE_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB; larger frames go to the heap and back

struct FreeBlock {
    FreeBlock* next;
};

// Never destroyed: routines that end while the process exits still find it, and the waiting
// blocks stay reachable.
FreeBlock* freeLists[kClasses] = {};

std::size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep;  // 1 .. kClasses - 1 pooled
}

}  // namespace

void* RoutinePool::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size ? size : 1);
    if (cls >= kClasses) return ::operator new(size);
    if (FreeBlock* b = freeLists[cls]) {
#ifdef CARCHASE_ROUTINE_POOL_POISONS
        ASAN_UNPOISON_MEMORY_REGION(b, cls * kStep);
#endif
        freeLists[cls] = b->next;
        return b;
    }
    return ::operator new(cls* kStep);
}

void RoutinePool::Free(void* block, std::size_t size) {
    if (!block) return;
    const std::size_t cls = ClassOf(size ? size : 1);
    if (cls >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = freeLists[cls];
    freeLists[cls] = b;
#ifdef CARCHASE_ROUTINE_POOL_POISONS
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<unsigned char*>(b) + sizeof(FreeBlock), cls * kStep - sizeof(FreeBlock));
#endif
}

}  // namespace engine
