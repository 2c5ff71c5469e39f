/*
 * Lists a light in the scene's RenderRegistry while it is enabled; disabling tolerates a registry
 * that isn't found.
 */
#include "engine/render/Light.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

void Light::OnEnable() {
    RenderRegistry& r = scene().System<RenderRegistry>();
    r.Enlist(r.lights, this);
}
void Light::OnDisable() {
    if (RenderRegistry* r = scene().FindSystem<RenderRegistry>()) r->Dismiss(r->lights, this);
}

}  // namespace engine
