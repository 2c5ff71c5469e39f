/*
 * Turns a plain corner list into distinct vertices plus indices, using a hash table that maps a
 * corner's bytes to its vertex number. Vertices keep the order of their first appearance, and the
 * indices keep the order of the corners.
 */
#include "engine/render/IndexedMesh.h"

#include <cstring>

namespace engine {

namespace {
uint32_t HashBytes(const Vertex& v) {
    uint32_t words[sizeof(Vertex) / 4];
    std::memcpy(words, &v, sizeof words);
    uint32_t h = 2166136261u;
    for (uint32_t w : words) {
        h ^= w;
        h *= 16777619u;
        h ^= h >> 15;
    }
    return h;
}
// Compares bytes, not values, to agree with the hash: 0.0 and -0.0 stay separate vertices.
bool SameBytes(const Vertex& a, const Vertex& b) {
    return std::memcmp(&a, &b, sizeof(Vertex)) == 0;
}
}  // namespace

void IndexedMesh::Weld(const std::vector<Vertex>& corners) {
    static_assert(sizeof(Vertex) % 4 == 0 && sizeof(Vertex) == 10 * sizeof(float), "Vertex has no padding");
    vertices_.clear();
    wideIndices_.clear();
    short_.clear();
    // A power of two lets the mask replace a modulo, and at least half the slots stay empty, so
    // probing always ends; 36 corners get 128 slots.
    size_t slots = 16;
    while (slots < corners.size() * 2) slots *= 2;
    table_.assign(slots, 0);
    const size_t mask = slots - 1;
    wideIndices_.reserve(corners.size());
    for (const Vertex& c : corners) {
        size_t at = HashBytes(c) & mask;
        for (;;) {
            const int32_t held = table_[at];
            if (held == 0) {
                vertices_.push_back(c);
                table_[at] = int32_t(vertices_.size());
                wideIndices_.push_back(uint32_t(vertices_.size() - 1));
                break;
            }
            if (SameBytes(vertices_[size_t(held - 1)], c)) {
                wideIndices_.push_back(uint32_t(held - 1));
                break;
            }
            at = (at + 1) & mask;
        }
    }
    // At 65535 vertices the highest index is 65534, which leaves out 65535, the 16-bit primitive
    // restart index in WebGL 2.
    wide_ = vertices_.size() > 65535;
    if (!wide_) {
        short_.assign(wideIndices_.begin(), wideIndices_.end());
        wideIndices_.clear();
    }
}

}  // namespace engine
