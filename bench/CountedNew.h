#pragma once
// The global operator new and delete of a binary that counts its heap allocations: the benchmark
// binary (bench/AllocationCounter) and the library preloaded into the game (bench/heapcount).
// Include it in one file of that binary, after defining these two, which count and allocate.
#include <cstdlib>
#include <new>

namespace bench::counted {
void* Allocate(std::size_t size);
void* AllocateAligned(std::size_t size, std::align_val_t align);
}  // namespace bench::counted

void* operator new(std::size_t size) {
    return bench::counted::Allocate(size);
}
void* operator new[](std::size_t size) {
    return bench::counted::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::counted::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::counted::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return bench::counted::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return bench::counted::AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
