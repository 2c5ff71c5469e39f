#pragma once
// The 32 object layers by name, and bit masks of them for queries.
// Layers 0..7 are the engine's ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI");
// the game names its own with DefineLayer, which takes the first free slot from 8 on.
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
public:
    LayerMask() = default;
    LayerMask(int mask) : value(mask) {}  // NOLINT: a mask is an int
    operator int() const { return value; }

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }

    // The layer of that name, or -1 when no layer has it.
    static int NameToLayer(const std::string& name);
    // The layer's name, empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // A mask with the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    // Names a layer; throws std::out_of_range outside 0..31.
    static void SetLayerName(int layer, const std::string& name);
    // The layer that carries `name`, naming the first free layer from 8 on when there is none.
    // Throws std::runtime_error when all 32 layers are taken.
    static int DefineLayer(const std::string& name);

    static constexpr int kEverything = -1;
    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer but "Ignore Raycast": the default for ray and sphere casts.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    int value = 0;
};

}  // namespace engine
