/*
 * Projects the HUD's hit window into screen pixels and tests projected world points against such a
 * rectangle. ScreenRect's result and rectangle have the form OffFrame takes as hasPanel and panel,
 * so one lookup can serve several points.
 */
#include "game/camera/HitWindowArea.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/GameUI.h"

namespace game {

bool HitWindowArea::ScreenRect(engine::UiRect& out) {
    GameUI* ui = GameUI::Instance();
    engine::GameObject* window = ui ? ui->chaseHitWindow : nullptr;
    engine::RectTransform* rect = window ? window->GetComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    // A missing link anywhere in the chain ends here, with out left untouched.
    if (!canvas) return false;
    // The four corners through the element's whole chain (its scale in a landscape window too).
    const engine::UiRect local = rect->rect();
    // Inverted bounds, so the first corner replaces both; taking min and max over all four keeps
    // the box right even if the transform turns or flips the element.
    engine::Vector2 lo(1e9f), hi(-1e9f);
    for (const engine::Vector2& corner : {local.min(), local.max(), engine::Vector2(local.x, local.y + local.height),
                                          engine::Vector2(local.x + local.width, local.y)}) {
        const engine::Vector2 p = canvas->CanvasToScreen(rect->LocalToCanvas(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    out = engine::UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

bool HitWindowArea::OffFrame(const engine::Camera& camera, const engine::Vector3& point, bool hasPanel,
                             const engine::UiRect& panel) {
    const engine::Vector3 s = camera.WorldToScreenPoint(point);
    // Depth is tested first, since a point behind the camera can still project to x and y inside
    // the picture.
    if (s.z <= camera.nearClipPlane) return true;
    if (s.x < 0.0f || s.y < 0.0f || s.x > float(camera.pixelWidth()) || s.y > float(camera.pixelHeight())) return true;
    return hasPanel && panel.Contains({s.x, s.y});
}

}  // namespace game
