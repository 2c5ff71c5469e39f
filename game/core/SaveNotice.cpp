/*
 * Builds a message on its own canvas and lets it time itself out. Show puts the component and its
 * CanvasGroup on the canvas object, Start launches Play, and Play drives the group's alpha each
 * frame until it destroys that same object.
 */
#include "game/core/SaveNotice.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace game {

SaveNotice* SaveNotice::Show(engine::Scene& scene) {
    engine::GameObject* canvas = engine::UiBuilder::Canvas(scene, "Save Notice", 1000);
    const engine::Vector2 size(760.0f, 110.0f);
    engine::Image* pill =
        engine::UiBuilder::Panel(canvas->transform(), "Pill", engine::Vector2(0.0f, -380.0f), size,
                                 engine::Color(0.08f, 0.08f, 0.1f, 0.85f), engine::Image::Shape::RoundedRect,
                                 engine::Vector2(0.5f, 1.0f));
    // Half of the 110 height gives a radius of 55, so both ends are full half circles.
    pill->cornerRadius = size.y * 0.5f;
    pill->raycastTarget = false;
    engine::Text* text = engine::UiBuilder::Label(pill->transform(), "Message", kMessage, 50.0f, engine::Vector2(0.0f),
                                                  engine::Vector2(size.x - 40.0f, size.y - 10.0f));
    text->raycastTarget = false;
    auto* notice = canvas->AddComponent<SaveNotice>();
    notice->group = canvas->AddComponent<engine::CanvasGroup>();
    // Like the raycastTarget flags above, this keeps the notice from taking presses meant for what
    // lies beneath.
    notice->group->blocksRaycasts = false;
    return notice;
}

void SaveNotice::Start() {
    StartRoutine(Play());
}

engine::Routine SaveNotice::Play() {
    float t = 0.0f;
    while (t < holdSeconds + fadeSeconds) {
        const float fade = t - holdSeconds;
        // With the default times, t = 4.25 gives fade = 0.25 and an alpha of 0.5.
        if (group) group->alpha = fade > 0.0f ? 1.0f - std::min(fade / fadeSeconds, 1.0f) : 1.0f;
        co_await engine::Wait::NextFrame();
        t += engine::Time::unscaledDeltaTime();
    }
    scene().Destroy(&gameObject());
}

}  // namespace game
