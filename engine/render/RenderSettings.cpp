/*
 * Keeps the component listed in its scene's render registry while enabled; disabling never creates
 * a registry just to leave it.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

void RenderSettings::OnEnable() {
    RenderRegistry& r = scene().System<RenderRegistry>();
    r.Enlist(r.settings, this);
}
void RenderSettings::OnDisable() {
    if (RenderRegistry* r = scene().FindSystem<RenderRegistry>()) r->Dismiss(r->settings, this);
}

}  // namespace engine
