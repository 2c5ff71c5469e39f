// The tutorial's hint and hand on the HUD, over both the road and the garage, and what its
// lessons point at: the first racer of the level's district, the pointer, the hit control, the
// garage's panels (the hand points at Speed) and its Play control.
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/GameData.h"
#include "game/guidance/PointerManager.h"
#include "game/racers/RacerAI.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiKit.h"
#include "game/ui/DrivingHint.h"
#include "game/ui/GameUI.h"
#include "game/ui/HitButton.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UICheatPanel.h"
#include "game/ui/UISettingsScreen.h"
#include "game/ui/UIUpgradePanel.h"

namespace game {

using engine::Image;
using engine::UiBuilder;
using engine::Vector2;
using engine::Colors::Hex;

void BuildTutorial(engine::Scene& scene, engine::Transform& canvasRoot) {
    engine::Scene::ConstructionScope scope(scene);
    engine::GameObject* holder = scene.Create("Tutorial", &canvasRoot);
    holder->AddComponent<engine::RectTransform>()->Set(Vector2(0.0f), Vector2(1.0f), Vector2(0.5f), Vector2(0.0f),
                                                       Vector2(0.0f));
    auto* tutorial = holder->AddComponent<TutorialManager>();
    tutorial->group = holder->AddComponent<engine::CanvasGroup>();
    if (auto* settings = scene.FindFirst<UISettingsScreen>(true)) tutorial->coveringPanels.push_back(&settings->gameObject());
#if CARCHASE_CHEAT_PANEL
    if (auto* cheats = scene.FindFirst<UICheatPanel>(true)) tutorial->coveringPanels.push_back(cheats->panel);
#endif

    engine::Text* text =
        UiKit::Caption(holder->transform(), "Hint", "", 50.0f, Vector2(0.0f), Vector2(1000.0f, 90.0f), Hex(0xffe27a));
    text->outlineWidth = 4.0f;

    // The hand: a fingertip ring with the finger running down from it (the pivot is the tip).
    engine::RectTransform* hand = UiBuilder::Rect(holder->transform(), "Hand", Vector2(0.0f), Vector2(90.0f));
    UiKit::Dot(hand->transform(), "Touch", Vector2(0.0f), 90.0f, Hex(0xffffff, 0.45f));
    Image* finger =
        UiKit::Card(hand->transform(), "Finger", Vector2(18.0f, -80.0f), Vector2(56.0f, 150.0f), Hex(0xffffff), 28.0f);
    Image* palm =
        UiKit::Card(hand->transform(), "Palm", Vector2(40.0f, -170.0f), Vector2(120.0f, 110.0f), Hex(0xffffff), 40.0f);
    for (Image* part : {finger, palm}) part->raycastTarget = false;
    UiKit::Declare(*hand, "the lesson's hand over the control it points at");

    tutorial->tutorialText = text;
    if (auto* quiet = scene.FindFirst<DrivingHint>(true)) quiet->lesson = &text->gameObject();
    tutorial->tutorialHand = hand;
    tutorial->tutorialTexts = {"Drag here to drive", "Tap HIT! when the needle is green", "Buy an upgrade, then play!"};
    tutorial->tutorialTextsPositions = {Vector2(0.0f, -440.0f), Vector2(0.0f, -150.0f), Vector2(0.0f, -420.0f)};
    tutorial->tutorialHandPositions = {Vector2(0.0f, -700.0f), Vector2(90.0f, -660.0f), Vector2(-330.0f, -120.0f),
                                       Vector2(170.0f, -40.0f)};

    tutorial->pointerManager = scene.FindFirst<PointerManager>(true);
    GameData* data = GameData::Instance();
    for (RacerAI* racer : scene.FindAll<RacerAI>(true))
        if (racer && data && racer->area == data->CurrentLocation()) {
            tutorial->racerAI = racer;
            break;
        }
    if (GameUI* ui = scene.FindFirst<GameUI>(true)) {
        tutorial->joystick = ui->joystick;
        tutorial->playButton = ui->quitBtn;
        if (ui->chaseHitWindow) tutorial->hitWindow = ui->chaseHitWindow->GetComponent<engine::RectTransform>();
        if (ui->chaseHitWindow) tutorial->hitButton = ui->chaseHitWindow->GetComponentInChildren<HitButton>(true);
    }
    for (UIUpgradePanel* panel : scene.FindAll<UIUpgradePanel>(true)) tutorial->panels.push_back(panel);
    // The hand points at the first kind on sale (the leftmost panel, built first).
    if (!tutorial->panels.empty()) tutorial->panel = tutorial->panels.front();
}

}  // namespace game
