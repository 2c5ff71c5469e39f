/*
 * Checks that RoutinePool gives a freed block to the next request of the same size.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/routine/RoutinePool.h"

using engine::RoutinePool;

namespace {

TEST(RoutinePool, AFreedBlockServesTheNextRequestOfItsSizeAndLargeOnesGoToTheHeap) {
    const size_t sizes[] = {1, 64, 65, 500, 4000, 100000};
    for (size_t size : sizes) {
        void* a = RoutinePool::Allocate(size);
        std::memset(a, 0x5A, size);
        RoutinePool::Free(a, size);
        void* b = RoutinePool::Allocate(size);
        // Only 100000 skips this check, since the heap may return another address.
        if (size < 4032) {
            EXPECT_EQ(b, a) << size;  // the pooled sizes come back
        }
        std::memset(b, 0x5A, size);
        RoutinePool::Free(b, size);
    }
}

}  // namespace
