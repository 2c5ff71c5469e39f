#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/BulletAllocator.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::BulletAllocator;
using physics_test::PhysicsFixture;

namespace {

TEST(BulletAllocator, BlocksAreAlignedWholeAndReusedWithoutTheHeap) {
    ASSERT_TRUE(BulletAllocator::installed());  // before main, by the physics world
    struct Case {
        size_t size;
        int alignment;
    };
    // Class edges, a huge block past the largest class, and an over-aligned request.
    const Case cases[] = {{0, 16},  {1, 16}, {32, 16}, {33, 16}, {1000, 16}, {70000, 16}, {(1u << 24) + 1, 16},
                          {200, 64}};
    for (const Case& c : cases) {
        void* a = BulletAllocator::Allocate(c.size, c.alignment);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % std::uintptr_t(c.alignment), 0u) << c.size;
        std::memset(a, 0xAB, c.size);  // all of it is ours
        BulletAllocator::Free(a);
        const long heap = BulletAllocator::HeapRequests();
        void* b = BulletAllocator::Allocate(c.size, c.alignment);
        if (c.size <= (1u << 24) && c.alignment <= 16) {
            EXPECT_EQ(b, a) << c.size;  // the freed block came back
            EXPECT_EQ(BulletAllocator::HeapRequests(), heap) << c.size;
        }
        BulletAllocator::Free(b);
    }
    BulletAllocator::Free(nullptr);  // nothing happens

    // Waiting blocks can go back to the heap; a request after that takes a fresh one.
    BulletAllocator::Free(BulletAllocator::Allocate(100, 16));
    const long inUse = BulletAllocator::BlocksInUse();
    EXPECT_GE(BulletAllocator::ReleaseWaiting(), 1);
    EXPECT_EQ(BulletAllocator::BlocksInUse(), inUse);
    const long heap = BulletAllocator::HeapRequests();
    BulletAllocator::Free(BulletAllocator::Allocate(100, 16));
    EXPECT_EQ(BulletAllocator::HeapRequests(), heap + 1);
}

TEST(BulletAllocator, TheGamesBulletObjectsLiveInThePoolAndGiveEverythingBack) {
    const long before = BulletAllocator::BlocksInUse();
    {
        PhysicsFixture f;
        f.Ground();
        for (int i = 0; i < 5; ++i)
            f.DynamicBox("Box " + std::to_string(i), engine::Vector3(float(i) * 0.6f, 2.0f, 0.0f));
        f.Steps(60);  // they fall, touch the ground and each other
        EXPECT_GT(BulletAllocator::BlocksInUse(), before);
        // The same scene again: its pairs and manifolds come from blocks the pool kept.
        const long heap = BulletAllocator::HeapRequests();
        f.Steps(60);
        EXPECT_EQ(BulletAllocator::HeapRequests(), heap);
    }
    EXPECT_EQ(BulletAllocator::BlocksInUse(), before);
}

TEST(BulletAllocatorDeathTest, ABlockFreedTwiceEndsTheProcess) {
    void* a = BulletAllocator::Allocate(64, 16);
    BulletAllocator::Free(a);
    EXPECT_DEATH(BulletAllocator::Free(a), "freed twice");
    void* again = BulletAllocator::Allocate(64, 16);  // the child died: here the block still waits
    EXPECT_EQ(again, a);
    BulletAllocator::Free(again);
}

}  // namespace

// Room reserved up front serves Bullet later without the heap, and reserving again tops up only
// what is missing.
TEST(BulletAllocator, ReservedBlocksServeWithoutTheHeap) {
    constexpr std::size_t kSize = 1536 * 1024;  // a class nothing else here asks for
    BulletAllocator::Reserve(kSize, 3);
    const long heap = BulletAllocator::HeapRequests();
    void* blocks[3];
    for (void*& b : blocks) b = BulletAllocator::Allocate(kSize, 16);
    EXPECT_EQ(BulletAllocator::HeapRequests(), heap);
    for (void* b : blocks) BulletAllocator::Free(b);
    BulletAllocator::Reserve(kSize, 3);
    EXPECT_EQ(BulletAllocator::HeapRequests(), heap);
    BulletAllocator::Reserve(kSize, 4);
    EXPECT_EQ(BulletAllocator::HeapRequests(), heap + 1);
}
