/*
 * Makes each stock material on first request and hands the same object to every caller, so editing
 * one changes it for all its users.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Default() {
    static auto m = std::make_shared<Material>("Default", Vector4(1.0f));
    return m;
}
std::shared_ptr<Material> Material::Unlit() {
    static auto m = std::make_shared<Material>("Unlit", Vector4(1.0f), true, false);
    return m;
}
std::shared_ptr<Material> Material::Transparent() {
    static auto m = std::make_shared<Material>("Transparent", Vector4(1.0f), true, true);
    return m;
}

}  // namespace engine
