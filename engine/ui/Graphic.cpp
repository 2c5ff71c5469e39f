/*
 * Gives a drawn element the RectTransform it is measured by: Awake adds it, and rectTransform adds
 * it on demand if it is still absent.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    RectTransform* r = GetComponent<RectTransform>();
    if (!r) r = gameObject().AddComponent<RectTransform>();
    return *r;
}

bool Graphic::HitLocal(const Vector2& local) const {
    return rectTransform().rect().Contains(local);
}

}  // namespace engine
