#pragma once
// How a renderer's triangles are shaded: a colour multiplied into the vertex colours, lit by the
// sun or unlit, opaque or blended (drawn after the opaque pass, far to near, without writing depth).
#include <memory>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

class Material {
public:
    Material() = default;
    Material(std::string n, Vector4 c, bool isUnlit = false, bool isTransparent = false)
        : name(std::move(n)), color(c), unlit(isUnlit), transparent(isTransparent) {}

    std::string name = "Default";
    Vector4 color{1.0f};
    bool unlit = false;
    bool transparent = false;
    bool fog = true;

    // Shared stock materials.
    static std::shared_ptr<Material> Default();      // lit, opaque, white
    static std::shared_ptr<Material> Unlit();        // opaque, no lighting
    static std::shared_ptr<Material> Transparent();  // unlit, blended (shadows, particles, sprites)
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
