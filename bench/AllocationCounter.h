#pragma once
// Counts the heap allocations of this benchmark binary (it replaces the global operator new),
// so a benchmark can report how many a piece of work made. Bullet's allocations go through the
// engine's pool (engine/physics/BulletAllocator), which asks the heap only when it grows, and
// those requests count here too.
namespace bench {

class AllocationCounter {
public:
    // Allocations made by any thread since the process started.
    static long Total();
    // Those of them the Bullet pool made to grow (new contact pairs, manifolds, broadphase nodes).
    static long Bullet();
    // Prints the call stack of each of the next `count` allocations to standard error (0 stops),
    // so a benchmark can show where the allocations of a measured stretch come from.
    static void Trace(int count);
};

}  // namespace bench
