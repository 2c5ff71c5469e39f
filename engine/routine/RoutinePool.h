#pragma once
// Memory for routines: their coroutine frames and their bookkeeping come from free lists by size
// (64-byte steps) that keep what a finished routine gave back, so a routine started inside a
// physics step (a collision's reaction, a respawn timer) allocates nothing once the game has run
// a while. Blocks come from the heap one at a time and are never given back.
#include <cstddef>

namespace engine {

class RoutinePool {
public:
    static void* Allocate(std::size_t size);
    // `size` as it was asked for.
    static void Free(void* block, std::size_t size);

    // An allocator for std::allocate_shared over the pool.
    template <class T>
    struct Allocator {
        using value_type = T;
        Allocator() = default;
        template <class U>
        Allocator(const Allocator<U>&) {}
        T* allocate(std::size_t n) { return static_cast<T*>(RoutinePool::Allocate(n * sizeof(T))); }
        void deallocate(T* p, std::size_t n) { RoutinePool::Free(p, n * sizeof(T)); }
        template <class U>
        bool operator==(const Allocator<U>&) const {
            return true;
        }
        template <class U>
        bool operator!=(const Allocator<U>&) const {
            return false;
        }
    };
};

}  // namespace engine
