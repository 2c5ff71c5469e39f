#pragma once
// The GPU's copy of a mesh: each distinct corner once, and three indices a triangle. A flat-shaded
// mesh repeats a corner for every triangle that meets there, but the triangles of one face share
// their normal and colour, so a box's 36 corners are 24 vertices; the vertex shader then runs once
// for each of them instead of once for each corner. Two corners are one vertex only when every
// byte of position, normal and colour agrees, so the drawn triangles are exactly the mesh's.
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class IndexedMesh {
public:
    // Rebuilds from a triangle list (three corners a triangle), keeping the storage.
    void Weld(const std::vector<Vertex>& corners);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    // 16-bit indices while the vertices fit them (what every GL and WebGL takes), else 32-bit.
    bool wide() const { return wide_; }
    const std::vector<uint16_t>& shortIndices() const { return short_; }
    const std::vector<uint32_t>& wideIndices() const { return wideIndices_; }
    int indexCount() const { return int(wide_ ? wideIndices_.size() : short_.size()); }
    uint32_t Index(size_t i) const { return wide_ ? wideIndices_[i] : short_[i]; }

private:
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> short_;
    std::vector<uint32_t> wideIndices_;
    std::vector<int32_t> table_;  // open addressing: vertex number + 1, 0 empty
    bool wide_ = false;
};

}  // namespace engine
