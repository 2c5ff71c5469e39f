/*
 * Builds a dimmed backdrop with a titled card on it and shows or hides the two together to match
 * the engine's paused flag. Build makes the whole tree once and hands the backdrop's object to the
 * component as card. From then on LateUpdate compares that object's active state with the flag.
 */
#include "game/ui/PauseCard.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/FitToScreen.h"
#include "game/ui/UiColors.h"

namespace game {

void PauseCard::LateUpdate() {
    const bool paused = engine::Time::paused();
    // SetActive is called just when the state differs from the flag, so a steady pause costs one
    // comparison a frame.
    if (card && card->activeSelf() != paused) card->SetActive(paused);
}

PauseCard* PauseCard::Build(engine::Scene& scene) {
    using engine::Vector2;
    engine::GameObject* canvas = engine::UiBuilder::Canvas(scene, "Pause", 110);  // over the veil too
    engine::RectTransform* dimRect = engine::UiBuilder::Stretch(canvas->transform(), "Pause Card");
    auto* dim = dimRect->gameObject().AddComponent<engine::Image>();
    dim->color = engine::Colors::Hex(0x000000, 0.55f);
    auto* layer = dim->gameObject().AddComponent<engine::LayoutLayer>();
    layer->why = "the pause card over everything";
    layer->overPanels = true;
    engine::Image* panel = engine::UiBuilder::Panel(dimRect->transform(), "Card", Vector2(0.0f),
                                                    Vector2(700.0f, 300.0f), engine::Colors::Hex(0x1b2430),
                                                    engine::Image::Shape::RoundedRect);
    panel->cornerRadius = 40.0f;
    panel->raycastTarget = false;
    panel->gameObject().AddComponent<FitToScreen>();
    engine::Text* title = engine::UiBuilder::Label(panel->transform(), "Title", "PAUSED", 110.0f, Vector2(0.0f, 30.0f),
                                                   Vector2(660.0f, 140.0f), UiColors::kGold);
    title->raycastTarget = false;
    engine::Text* line = engine::UiBuilder::Label(panel->transform(), "Line", "back to the game to play on", 38.0f,
                                                  Vector2(0.0f, -85.0f), Vector2(660.0f, 60.0f),
                                                  engine::Colors::Hex(0xaab4c0));
    line->raycastTarget = false;
    // The component sits on the canvas, not on the backdrop it switches, so hiding the card leaves
    // its own object active.
    auto* pause = canvas->AddComponent<PauseCard>();
    pause->card = &dimRect->gameObject();
    // Hidden from the start; if the game is already paused, the first LateUpdate shows it.
    pause->card->SetActive(false);
    return pause;
}

}  // namespace game
