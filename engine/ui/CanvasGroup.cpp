/*
 * Walks from an object up through its parents, itself included, combining the enabled groups it
 * meets: alphas multiply, so 0.5 inside 0.5 gives 0.25, while one false flag on the way makes the
 * whole answer false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

// Without an enabled group the result stays 1.
float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    for (const GameObject* g = &object; g; g = g->ParentObject())
        for (CanvasGroup* c : g->GetComponents<CanvasGroup>())
            if (c->enabled()) a *= c->alpha;
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    for (const GameObject* g = &object; g; g = g->ParentObject())
        for (CanvasGroup* c : g->GetComponents<CanvasGroup>())
            if (c->enabled() && !c->interactable) return false;
    return true;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    for (const GameObject* g = &object; g; g = g->ParentObject())
        for (CanvasGroup* c : g->GetComponents<CanvasGroup>())
            if (c->enabled() && !c->blocksRaycasts) return false;
    return true;
}

}  // namespace engine
