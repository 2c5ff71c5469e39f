#pragma once
// Counts the heap allocations of this benchmark binary (it replaces the global operator new),
// so a benchmark can report how many a piece of work made.
namespace bench {

class AllocationCounter {
public:
    // Allocations made by any thread since the process started.
    static long Total();
    // Those of them Bullet made through its own allocation hook (its pair caches, broadphase
    // nodes and collision algorithms grow when new pairs of objects meet).
    static long Bullet();
};

}  // namespace bench
