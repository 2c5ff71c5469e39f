/*
 * Keeps an enabled renderer either in the registry's flat vector or in its static grid, with the
 * renderer itself remembering where it sits. That makes adding twice harmless.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/Scene.h"

namespace engine {

void Renderer::OnEnable() {
    scene().System<RenderRegistry>().Add(this);
}
void Renderer::OnDisable() {
    if (RenderRegistry* r = scene().FindSystem<RenderRegistry>()) r->Remove(this);
}

void Renderer::SetStatic(bool value) {
    if (value == isStatic_) return;
    // Only a registered renderer has to change places; otherwise the flag just waits for the next
    // Add.
    RenderRegistry* registry = registryIndex_ >= 0 || inGrid_ ? scene().FindSystem<RenderRegistry>() : nullptr;
    if (registry) registry->Remove(this);
    isStatic_ = value;
    if (registry) registry->Add(this);
}

void RenderRegistry::Add(Renderer* renderer) {
    if (renderer->registryIndex_ >= 0 || renderer->inGrid_) return;
    if (renderer->isStatic_) {
        grid.Add(renderer);
        return;
    }
    renderer->registryIndex_ = int(renderers_.size());
    renderers_.push_back(renderer);
}

void RenderRegistry::Remove(Renderer* renderer) {
    if (renderer->inGrid_) {
        grid.Remove(renderer);
        return;
    }
    int i = renderer->registryIndex_;
    if (i < 0 || size_t(i) >= renderers_.size() || renderers_[size_t(i)] != renderer) return;
    // The last renderer fills the gap, so order is not kept: removing index 1 of 4 moves index 3
    // there.
    renderers_[size_t(i)] = renderers_.back();
    renderers_[size_t(i)]->registryIndex_ = i;
    renderers_.pop_back();
    renderer->registryIndex_ = -1;
}

}  // namespace engine
