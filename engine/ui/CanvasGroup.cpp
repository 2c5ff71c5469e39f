#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Calls `f` with each enabled group on the object and its parents, nearest first, until it
// returns false; read in place (this runs for every button every frame).
template <class F>
void ForEachEnabledGroup(const GameObject& object, F&& f) {
    for (const GameObject* g = &object; g; g = g->ParentObject())
        for (const auto& component : g->components())
            if (auto* c = dynamic_cast<CanvasGroup*>(component.get()); c && c->enabled() && !f(*c)) return;
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    ForEachEnabledGroup(object, [&a](const CanvasGroup& c) {
        a *= c.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachEnabledGroup(object, [&interactable](const CanvasGroup& c) { return interactable = c.interactable; });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachEnabledGroup(object, [&blocks](const CanvasGroup& c) { return blocks = c.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
