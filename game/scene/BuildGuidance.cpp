// The guidance of scene 1: the racer pointer on the HUD and the direction arrow over the
// player's car. Call after the car, the view and the HUD.
#include "engine/camera/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/PropArt.h"
#include "game/guidance/PathToNearestRacer.h"
#include "game/guidance/PointerIcon.h"
#include "game/guidance/PointerManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiKit.h"
#include "game/ui/GameUI.h"
#include "game/ui/UICheatPanel.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UIResourceBar.h"
#include "game/ui/UISettingsScreen.h"

namespace game {

namespace {

const engine::Color kPointerColor(1.0f, 0.55f, 0.05f, 1.0f);

// A round badge with a point on its left side (the way it points at rotation 0), and the
// distance written over the badge; the holder carries both.
PointerIcon* BuildPointer(engine::Transform& canvas, engine::Text*& distance) {
    engine::RectTransform* holder =
        engine::UiBuilder::Rect(canvas, "Racer Pointer", engine::Vector2(0.0f), engine::Vector2(130.0f));
    engine::Image* badge =
        UiKit::Dot(holder->transform(), "Pointer Icon", engine::Vector2(0.0f), 130.0f, kPointerColor);
    engine::Image* tip = engine::UiBuilder::Panel(badge->transform(), "Tip", engine::Vector2(-58.0f, 0.0f),
                                                  engine::Vector2(72.0f), kPointerColor);
    tip->raycastTarget = false;
    tip->transform().SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, 45.0f));
    distance = UiKit::Caption(holder->transform(), "Distance", "", 40.0f, engine::Vector2(0.0f),
                              engine::Vector2(200.0f, 60.0f));
    // The distance is written on the badge, whatever size the badge is drawn at.
    UiKit::Declare(*distance, "the distance written on the pointer's badge")->over = &badge->gameObject();
    auto* icon = badge->gameObject().AddComponent<PointerIcon>();
    icon->_image = badge;
    return icon;
}

engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

// What the pointer keeps off: the money and level pills, the progress bar and the gear along the
// top, the driving stick's touch area along the bottom; and the panels it hides behind.
void KeepOffTheHud(engine::Scene& scene, HudClearance& clearance) {
    auto* ui = scene.FindFirst<GameUI>(true);
    if (!ui) return;
    auto add = [&clearance](engine::RectTransform* rect) {
        if (rect) clearance.keepClearOf.push_back(rect);
    };
    add(RectOf(ui->MoneyBarGarage));
    if (ui->LevelText && ui->LevelText->transform().parent())  // the level pill holds the number
        add(ui->LevelText->transform().parent()->gameObject().GetComponent<engine::RectTransform>());
    add(RectOf(ui->progressBar));
    if (ui->progressBar && ui->progressBar->label) add(&ui->progressBar->label->rectTransform());
    add(RectOf(ui->joystick));
    if (ui->inGameScreen)
        if (engine::Transform* gear = ui->inGameScreen->transform().Find("Settings Button"))
            add(gear->gameObject().GetComponent<engine::RectTransform>());
    for (engine::GameObject* garage : ui->GoToTurnOffOnSplash)
        if (garage && garage->GetComponent<engine::RectTransform>()) clearance.panels.push_back(garage);
    clearance.panels.push_back(ui->levelPassedScreen);
    // While the car locks on, the ring says where the racer is: the pointer would sit on it.
    if (ui->focusProgressBG) clearance.panels.push_back(&ui->focusProgressBG->gameObject());
    clearance.panels.push_back(ui->splashScreenGO);
    if (auto* settings = scene.FindFirst<UISettingsScreen>(true)) clearance.panels.push_back(&settings->gameObject());
    if (auto* cheats = scene.FindFirst<UICheatPanel>(true)) clearance.panels.push_back(cheats->panel);
}

}  // namespace

void BuildGuidance(engine::Scene& scene) {
    engine::Scene::ConstructionScope scope(scene);
    engine::GameObject* player = scene.FindObject("Player Car");
    engine::GameObject* hud = scene.FindObject("HUD");
    engine::GameObject* view = scene.FindObject("Main Camera");
    if (!player) return;

    PointerManager* pointer = nullptr;
    if (hud) {
        engine::Text* distance = nullptr;
        PointerIcon* icon = BuildPointer(hud->transform(), distance);
        pointer = scene.Create("Pointer Manager")->AddComponent<PointerManager>();
        // In from the edge the pointer sits on: left and right move by +x and -x, bottom and top by
        // -y and +y, so a negative y moves it up from the bottom and down from the top (further,
        // clear of the bars along the top of the HUD).
        pointer->screenOffset = engine::Vector2(70.0f, -150.0f);
        pointer->_pointerIcon = icon;
        pointer->distanceText = distance;
        pointer->_playerTransform = &player->transform();
        pointer->_camera = view ? view->GetComponent<engine::Camera>() : nullptr;
        KeepOffTheHud(scene, pointer->clearance);
    }

    // The arrow rides above the car's roof; its pivot turns, the arrow itself is the first child.
    // It turns to the pointer's racer whenever the pointer shows one.
    engine::GameObject* pivot = scene.Create("Direction Arrow", &player->transform());
    pivot->transform().SetLocalPosition(engine::Vector3(0.0f, 2.2f, 0.0f));
    PropArt::AttachDirectionArrow(scene, &pivot->transform());
    pivot->AddComponent<PathToNearestRacer>()->pointer = pointer;
}

}  // namespace game
