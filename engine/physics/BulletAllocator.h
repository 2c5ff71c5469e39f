#pragma once
// Where Bullet's memory comes from: a pool of size classes (powers of two) that keeps every block
// Bullet frees and hands it out again, so that once the pool has grown to the scene's needs a
// physics step asks the heap for nothing, even as contact pairs come and go. Blocks come from the
// heap one at a time (operator new) and are never given back; a freed block waits on its class's
// free list. Installed once, before Bullet's first allocation (a static initialiser of the
// physics world); it then serves Bullet for the life of the process.
#include <cstddef>

namespace engine {

class BulletAllocator {
public:
    // Makes Bullet allocate through the pool; true once installed (later calls do nothing).
    static bool Install();
    static bool installed();

    // What Bullet calls (through btAlignedAllocSetCustomAligned). `alignment` is a power of two.
    static void* Allocate(std::size_t size, int alignment);
    // Takes back a block from Allocate (null does nothing); a block freed twice ends the process.
    static void Free(void* block);

    // Makes sure the pool holds at least `count` blocks of the class that serves `size` bytes (in
    // use or waiting), taking the missing ones from the heap now: room reserved up front, so the
    // step in which Bullet first needs that many asks the heap for nothing.
    static void Reserve(std::size_t size, long count);

    // Gives every waiting block back to the heap (Bullet's blocks in use stay); how many went.
    static long ReleaseWaiting();

    // Blocks taken from the heap so far (each is one heap allocation; reuse takes none).
    static long HeapRequests();
    // Blocks Bullet holds now.
    static long BlocksInUse();
};

}  // namespace engine
