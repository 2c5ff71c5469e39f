/*
 * Runs the escape message as one routine that drives scale and opacity from a single clock. Build
 * leaves the card inactive; Show sets the text, activates the object and starts Play, which
 * deactivates it at the end. The handle of the running routine links Show, Play and IsShowing.
 */
#include "game/ui/EscapeCard.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/UiColors.h"
#include "game/vehicles/ChaseTarget.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

std::string EscapeCard::Message(float metres) {
    return "ESCAPED! " + std::to_string(long(std::lround(metres))) + " m";
}

void EscapeCard::Show(const ChaseTarget& racer) {
    const engine::Transform* from = player.Get();
    if (label)
        label->SetText(from ? Message(engine::Vec3::Distance(from->position(), racer.transform().position()))
                            : std::string("ESCAPED!"));
    // The card rests inactive between showings, so it is activated before its routine starts.
    // Stopping the earlier routine keeps two from writing the same scale and alpha, and the old
    // one from hiding the card midway.
    gameObject().SetActive(true);
    StopRoutine(play_);
    play_ = StartRoutine(Play());
}

bool EscapeCard::IsShowing() const {
    return gameObject().activeInHierarchy() && play_.IsRunning();
}

engine::Routine EscapeCard::Play() {
    float t = 0.0f;
    const float end = popSeconds + holdSeconds + fadeSeconds;
    while (t < end) {
        const float pop = popSeconds > 0.0f ? std::min(t / popSeconds, 1.0f) : 1.0f;
        transform().SetLocalScale(Vector3(0.5f + 0.5f * engine::Easing::Evaluate(engine::Ease::OutBack, pop)));
        const float fade = t - popSeconds - holdSeconds;
        // With the default times the fade begins at 1.7 s and the loop ends at 2 s: at 1.85 s fade
        // is 0.15, so alpha is 0.5. A fadeSeconds of zero is checked before the division.
        if (group) group->alpha = fade > 0.0f && fadeSeconds > 0.0f ? 1.0f - std::min(fade / fadeSeconds, 1.0f) : 1.0f;
        co_await engine::Wait::NextFrame();
        t += engine::Time::deltaTime();
    }
    gameObject().SetActive(false);
}

EscapeCard* EscapeCard::Build(engine::Transform& parent, float top) {
    const Vector2 size(720.0f, 130.0f);
    // The position is that of the card's centre, hence half the height on top of the offset: a top
    // of 100 gives y = -165.
    engine::Image* card =
        engine::UiBuilder::Panel(parent, "Escape Card", Vector2(0.0f, -top - size.y * 0.5f), size, UiColors::kRed,
                                 engine::Image::Shape::RoundedRect, Vector2(0.5f, 1.0f));
    card->cornerRadius = size.y * 0.5f;
    card->raycastTarget = false;
    engine::Text* text = engine::UiBuilder::Label(card->transform(), "Message", "ESCAPED!", 68.0f, Vector2(0.0f),
                                                  Vector2(size.x - 40.0f, size.y - 10.0f));
    text->outline = true;
    text->raycastTarget = false;
    auto* escape = card->gameObject().AddComponent<EscapeCard>();
    escape->label = text;
    escape->group = card->gameObject().AddComponent<engine::CanvasGroup>();
    escape->group->blocksRaycasts = false;
    card->gameObject().SetActive(false);
    return escape;
}

}  // namespace game
