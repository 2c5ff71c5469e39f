/*
 * Maps layer names to bit positions through one table of 32 names shared by the whole program.
 * Lookups scan it from 0 up, so if two layers carry the same name the lower one wins.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <stdexcept>

#include "engine/log/Format.h"

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match slot 3.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[size_t(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const std::string& n : names) {
        int layer = NameToLayer(n);
        // "Water" and "UI" are layers 4 and 5, giving 16 | 32 = 48.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= 32) throw std::out_of_range(Format("layer {0} is outside 0..31", layer));
    Names()[size_t(layer)] = name;
}

int LayerMask::DefineLayer(const std::string& name) {
    int existing = NameToLayer(name);
    if (existing >= 0) return existing;
    auto& names = Names();
    // Empty slots below 8, such as 3, 6 and 7, are passed over even when the rest are full.
    for (int i = 8; i < 32; ++i)
        if (names[size_t(i)].empty()) {
            names[size_t(i)] = name;
            return i;
        }
    throw std::runtime_error(Format("no free layer left for '{0}'", name));
}

}  // namespace engine
