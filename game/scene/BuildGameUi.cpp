// The head-up display of a level on the HUD canvas: money, level number and progress at the
// top; the focus ring; the chase hit window with its segmented bar, sweeping pointer and hit
// control; the card that says a racer got away; the coin that flies in from a wreck; the
// level-passed screen; the garage's Play control; and the full-screen splash over everything.
// It also hands the chase its camera, the joystick and the hit control.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/EffectsArt.h"
#include "game/camera/CameraController.h"
#include "game/core/GameServices.h"
#include "game/rules/GameRules.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiKit.h"
#include "game/ui/PlainHitBar.h"
#include "game/ui/EscapeCard.h"
#include "game/ui/FitToScreen.h"
#include "game/ui/GameUI.h"
#include "game/ui/HitButton.h"
#include "game/ui/HitWindowLayout.h"
#include "game/ui/InputHint.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UIResourceBar.h"
#include "game/ui/UI_WinLose_Anim.h"
#include "game/ui/UiColors.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/RacerChaser.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::UiBuilder;
using engine::Vector2;
using engine::Vector3;
using engine::Colors::Hex;
using UiColors::kGold;
using UiColors::kGreen;
using UiColors::kRed;

const Color kPanel = Hex(0x1b2430, 0.88f);

const Vector2 kTopLeft(0.0f, 1.0f);
const Vector2 kTopRight(1.0f, 1.0f);
const Vector2 kTop(0.5f, 1.0f);
const Vector2 kBottom(0.5f, 0.0f);

UIResourceBar* MoneyBar(Transform& root) {
    Image* money = UiKit::Pill(root, "Money Bar", Vector2(230.0f, -90.0f), Vector2(400.0f, 100.0f), kPanel, kTopLeft);
    Image* coin = UiKit::Dot(money->transform(), "Coin", Vector2(-145.0f, 0.0f), 74.0f, kGold);
    UiKit::Caption(coin->transform(), "Sign", "$", 48.0f, Vector2(0.0f), Vector2(74.0f));
    Text* amount =
        UiKit::Caption(money->transform(), "Amount", "0", 56.0f, Vector2(40.0f, 0.0f), Vector2(270.0f, 90.0f));
    amount->alignment = engine::TextAnchor::MiddleLeft;
    auto* bar = money->gameObject().AddComponent<UIResourceBar>();
    bar->_amountText = amount;
    return bar;
}

UIProgressBar* ProgressBar(Transform& parent) {
    engine::Scene& scene = parent.scene();
    GameObject* pbar = scene.Create("Progress Bar", &parent);
    RectTransform* pr = pbar->AddComponent<RectTransform>();
    pr->Set(kTop, kTop, Vector2(0.5f), Vector2(0.0f, -230.0f), Vector2(532.0f, 80.0f));
    Image* track = pbar->AddComponent<Image>();
    track->color = kPanel;
    track->shape = Image::Shape::RoundedRect;
    track->cornerRadius = 40.0f;
    track->raycastTarget = false;
    GameObject* end = UIProgressBar::BuildSegment(scene, &pbar->transform());
    RectTransform* er = end->GetComponent<RectTransform>();
    er->anchorMin = er->anchorMax = Vector2(1.0f, 0.5f);
    er->SetAnchoredPosition(Vector2(-116.0f, 0.0f));
    auto* progress = pbar->AddComponent<UIProgressBar>();
    // What the bar counts, just under it.
    progress->label =
        UiKit::Caption(pbar->transform(), "Label", "RACERS 0/1", 34.0f, Vector2(0.0f, -70.0f), Vector2(400.0f, 60.0f));
    // In a wide screen the bar joins the money and the level in the top row, so the chase keeps
    // more of the height.
    auto* row = pbar->AddComponent<HitWindowLayout>();
    row->portraitPosition = Vector2(0.0f, -230.0f);
    row->landscapePosition = Vector2(0.0f, -90.0f);
    row->landscapeScale = 1.0f;
    progress->endSegment = er;
    progress->segmentPrefab =
        engine::Prefab("Segment", [](engine::Scene& s) { return UIProgressBar::BuildSegment(s, nullptr); });
    return progress;
}

// The hit window: the rules' bar, its segments at their widths and coloured by what they take,
// the multiplier written in each, the pointer above it, and the big hit control below.
void HitWindow(Transform& parent, GameUI& ui, HitButton*& button) {
    ui.hitRule = GameRules::Load(GameRules::DefaultPath()).hitBar;
    const HitBarRule& rule = ui.hitRule;
    Image* window = UiKit::Pill(parent, "Chase Hit Window", Vector2(0.0f, 430.0f), Vector2(1000.0f, 560.0f),
                                Hex(0x0e141b, 0.55f), kBottom);
    window->cornerRadius = 48.0f;
    Transform& w = window->transform();
    UiKit::Caption(w, "Title", "HIT IN THE GREEN!", 50.0f, Vector2(0.0f, 215.0f), Vector2(900.0f, 70.0f));

    const float width = 900.0f;
    Image* bar = UiBuilder::Panel(w, "Hit Bar", Vector2(0.0f, 110.0f), Vector2(width, 96.0f), Hex(0x000000, 0.6f));
    bar->raycastTarget = false;
    const float unit = width / rule.TotalWidth();  // canvas units a bar unit
    const int best = rule.BestMultiplier();
    auto* plain = bar->gameObject().AddComponent<PlainHitBar>();  // read in grey, if the player asks
    for (int i = 0; i < rule.Count(); ++i) {
        const int m = rule.MultiplierOf(i);
        const float seg = unit * rule.WidthOf(i);
        // The best bright green, then 8 and more light green, 6 yellow, 4 orange, less red.
        Color c = m >= best ? Hex(0x2ee85a)
                  : m >= 8  ? Hex(0x9ad94a)
                  : m >= 6  ? Hex(0xf2d43a)
                  : m >= 4  ? Hex(0xf08c2e)
                            : Hex(0xd9463b);
        Image* cell =
            UiBuilder::Panel(bar->transform(), "Segment " + std::to_string(i), Vector2(unit * rule.CentreOf(i), 0.0f),
                             Vector2(seg - 6.0f, 84.0f), c, Image::Shape::Rectangle, Vector2(0.0f, 0.5f));
        cell->raycastTarget = false;
        Text* label = UiKit::Caption(cell->transform(), "Multiplier", "x" + std::to_string(m), 34.0f, Vector2(0.0f),
                                     Vector2(seg, 84.0f));
        label->outlineWidth = 2.0f;
        plain->segments.push_back({cell, m, c, 84.0f});
    }
    plain->bestMultiplier = best;
    // The pointer: a bright needle standing over the bar, its anchored x measured from the left end.
    Image* needle = UiBuilder::Panel(bar->transform(), "Hit Pointer", Vector2(0.0f), Vector2(18.0f, 150.0f),
                                     engine::Colors::white, Image::Shape::RoundedRect, Vector2(0.0f, 0.5f));
    needle->cornerRadius = 9.0f;
    needle->raycastTarget = false;
    UiKit::Declare(*needle, "the needle sweeps over the bar's multipliers");
    UiKit::Dot(needle->transform(), "Cap", Vector2(0.0f, 80.0f), 44.0f, engine::Colors::white);

    engine::Button* hit =
        UiBuilder::MakeButton(w, "Hit Button", "HIT!", Vector2(0.0f, -120.0f), Vector2(600.0f, 200.0f), kRed);
    if (Text* label = UiKit::Label(*hit)) {
        label->fontSize = 96.0f;
        label->outline = true;
    }
    Text* keys =
        UiKit::Caption(w, "Keys", "tap, or press space", 30.0f, Vector2(0.0f, -250.0f), Vector2(700.0f, 44.0f));
    keys->gameObject().AddComponent<InputHint>()->keysText = keys->text;  // a finger needs no telling
    button = hit->gameObject().AddComponent<HitButton>();
    window->gameObject().AddComponent<HitWindowLayout>();  // lower and smaller in a wide screen

    ui.chaseHitWindow = &window->gameObject();
    ui.hitBar = bar;
    ui.hitPointer = &needle->rectTransform();
}

GameObject* LevelPassedScreen(Transform& root, std::vector<Image*>& dots) {
    Image* dim = UiKit::Cover(root, "Level Passed Screen", Hex(0x000000, 0.45f));
    Image* card = UiKit::Card(dim->transform(), "Card", Vector2(0.0f, 0.0f), Vector2(900.0f, 760.0f),
                              Hex(0x101820, 0.95f), 40.0f);
    card->gameObject().AddComponent<FitToScreen>();
    auto* group = card->gameObject().AddComponent<engine::CanvasGroup>();
    Text* title = UiKit::Caption(card->transform(), "Title", "LEVEL PASSED!", 84.0f, Vector2(0.0f, 290.0f),
                                 Vector2(860.0f, 110.0f));
    title->color = kGold;
    std::vector<RectTransform*> stars;
    for (int i = 0; i < 3; ++i) {
        Image* star = UiKit::Dot(card->transform(), "Star", Vector2(-200.0f + 200.0f * float(i), 175.0f),
                                 i == 1 ? 100.0f : 76.0f, kGold);
        stars.push_back(&star->rectTransform());
        dots.push_back(star);
    }
    UiKit::Caption(card->transform(), "Reward", "All racers wrecked", 48.0f, Vector2(0.0f, -200.0f),
                   Vector2(800.0f, 70.0f));
    engine::Button* next = UiBuilder::MakeButton(card->transform(), "Continue", "Continue", Vector2(0.0f, -480.0f),
                                                 Vector2(440.0f, 130.0f), kGreen, Vector2(0.5f, 1.0f));
    UiKit::SetLabelSize(*next, 60.0f);
    auto* anim = card->gameObject().AddComponent<UI_WinLose_Anim>();
    anim->canvasGroup = group;
    anim->button = next->GetComponent<RectTransform>();
    anim->buttonDuration = 0.6f;
    anim->buttonEase = engine::Ease::OutBack;
    anim->scaleObject = stars;
    UIAnimatorComponent entry;
    entry.rectTransform = &title->rectTransform();
    anim->uiAnimators = {entry};
    UiKit::Declare(*dim, "the level-passed card over the HUD");
    dim->gameObject().SetActive(false);
    return &dim->gameObject();
}

// How far below the screen's top edge the lowest of these top-anchored elements reaches.
float TopRowDepth(std::initializer_list<const RectTransform*> row) {
    float depth = 0.0f;
    for (const RectTransform* r : row)
        if (r) depth = std::max(depth, r->pivot.y * r->sizeDelta.y - r->anchoredPosition().y);
    return depth;
}

}  // namespace

void BuildGameUi(engine::Scene& scene, Transform& root, engine::Joystick* joystick) {
    engine::Scene::ConstructionScope scope(scene);
    GameObject* uiObject = scene.Create("Game UI", &root);
    uiObject->AddComponent<RectTransform>()->Set(Vector2(0.0f), Vector2(1.0f), Vector2(0.5f), Vector2(0.0f),
                                                 Vector2(0.0f));
    Transform& ui = uiObject->transform();
    auto* gameUi = uiObject->AddComponent<GameUI>();
    GameServices& services = scene.System<GameServices>();
    services.Register(gameUi);
    services.Register<GameScreen>(gameUi);

    // In the game: level, progress, the focus ring and the hit window.
    GameObject* inGame = scene.Create("In Game Screen", &ui);
    inGame->AddComponent<RectTransform>()->Set(Vector2(0.0f), Vector2(1.0f), Vector2(0.5f), Vector2(0.0f),
                                               Vector2(0.0f));
    Transform& hud = inGame->transform();
    // The driving stick and its hint belong to the road: hidden in the garage, during a chase
    // (the hint goes with the stick) and once the level is passed.
    if (joystick) {
        joystick->transform().SetParent(&hud, false);
        // The stick's touch area spans the bottom of the screen, so the hint keeps its place
        // (anchored to the bottom edge) under it.
        if (GameObject* hint = scene.FindObject("Hint")) hint->transform().SetParent(&joystick->transform(), false);
    }
    Image* level = UiKit::Pill(hud, "Level Bar", Vector2(-200.0f, -90.0f), Vector2(330.0f, 100.0f), kPanel, kTopRight);
    UiKit::Caption(level->transform(), "Caption", "LEVEL", 40.0f, Vector2(-50.0f, 0.0f), Vector2(170.0f, 80.0f));
    Text* levelText =
        UiKit::Caption(level->transform(), "Level Text", "1", 60.0f, Vector2(90.0f, 0.0f), Vector2(110.0f, 90.0f));
    levelText->color = kGold;
    UIProgressBar* progress = ProgressBar(hud);

    Image* ringBack = UiKit::Dot(hud, "Focus Ring", Vector2(330.0f, 220.0f), 200.0f, Hex(0x000000, 0.4f));
    Image* ring = UiKit::Dot(ringBack->transform(), "Focus", Vector2(0.0f), 200.0f, kGold);
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillAmount = 0.0f;
    UiKit::Dot(ringBack->transform(), "Hole", Vector2(0.0f), 146.0f, Hex(0x1d2733, 0.9f));
    UiKit::Caption(ringBack->transform(), "Caption", "LOCK", 40.0f, Vector2(0.0f), Vector2(146.0f, 60.0f));
    // In a wide screen the top bars take a bigger share of the height: the ring stands lower.
    auto* ringLayout = ringBack->gameObject().AddComponent<HitWindowLayout>();
    ringLayout->portraitPosition = Vector2(330.0f, 220.0f);
    ringLayout->landscapePosition = Vector2(330.0f, 40.0f);
    ringLayout->landscapeScale = 0.8f;
    ringBack->gameObject().SetActive(false);

    HitButton* hitButton = nullptr;
    HitWindow(hud, *gameUi, hitButton);
    gameUi->chaseHitWindow->SetActive(false);

    // The garage: its title and Play control (the shop is added by BuildGarage).
    GameObject* garage = scene.Create("Garage Screen", &ui);
    garage->AddComponent<RectTransform>()->Set(Vector2(0.0f), Vector2(1.0f), Vector2(0.5f), Vector2(0.0f),
                                               Vector2(0.0f));
    UiKit::Caption(garage->transform(), "Title", "GARAGE", 90.0f, Vector2(0.0f, -260.0f), Vector2(900.0f, 120.0f),
                   engine::Colors::white, kTop);
    engine::Button* play = UiBuilder::MakeButton(garage->transform(), "Play", "PLAY", Vector2(0.0f, 260.0f),
                                                 Vector2(560.0f, 170.0f), kGreen, kBottom);
    UiKit::SetLabelSize(*play, 80.0f);

    UIResourceBar* money = MoneyBar(ui);
    GameObject* passed = LevelPassedScreen(ui, gameUi->levelDots);

    // The coin flying from a wreck to the money bar, drawn over the screens.
    Image* coin = UiKit::Dot(ui, "Money Income Icon", Vector2(0.0f), 110.0f, kGold);
    UiKit::Caption(coin->transform(), "Sign", "$", 70.0f, Vector2(0.0f), Vector2(110.0f));
    UiKit::Declare(*coin, "the coin flies out of the wreck over the HUD into the money")->overWorld = true;
    coin->gameObject().SetActive(false);

    // The splash over everything; shown at the start and faded away by the HUD.
    Image* splashBg = UiKit::Cover(ui, "Splash Screen", Hex(0x141c26));
    Image* title = UiKit::Pill(splashBg->transform(), "Title", Vector2(0.0f), Vector2(760.0f, 220.0f), kRed);
    title->cornerRadius = 40.0f;
    UiKit::Caption(title->transform(), "Text", "CAR CHASE", 110.0f, Vector2(0.0f), Vector2(740.0f, 200.0f));
    UiKit::Declare(*splashBg, "the splash over everything", true);

    // Confetti bursting over the car when a level is passed.
    GameObject* confetti = nullptr;
    if (engine::Camera* camera = scene.FindFirst<engine::Camera>()) {  // main() is not known while building
        confetti = scene.Create("Confetti", &camera->transform());
        confetti->transform().SetLocalPosition(Vector3(0.0f, -2.0f, 9.0f));
        for (int i = 0; i < 3; ++i) {
            engine::ParticleSystem* p = EffectsArt::AttachConfetti(scene, &confetti->transform());
            p->playOnAwake = true;
            p->transform().SetLocalPosition(Vector3(-3.0f + 3.0f * float(i), 0.0f, 0.0f));
        }
        confetti->SetActive(false);
    }

    gameUi->MoneyBarGarage = money;
    gameUi->moneyInComeIcon = &coin->rectTransform();
    gameUi->LevelText = levelText;
    gameUi->progressBar = progress;
    gameUi->focusProgress = ring;
    gameUi->focusProgressBG = ringBack;
    gameUi->joystick = joystick;
    gameUi->inGameScreen = inGame;
    gameUi->splashScreenBG = splashBg;
    gameUi->splashScreenTitle = title;
    gameUi->splashScreenGO = &splashBg->gameObject();
    gameUi->GoToTurnOffOnSplash = {garage};
    gameUi->GoToTurnOnOnSplash = {inGame};
    gameUi->quitBtn = play;
    gameUi->levelPassedScreen = passed;
    gameUi->confettiParent = confetti;
    // The level starts in the garage; the HUD switches to the road when the player leaves it.
    inGame->SetActive(false);
    BuildGarage(scene, *gameUi, *garage, *inGame);

    // "ESCAPED!" under the bars along the top (the gear hangs lowest), above where the hit window stood.
    Transform* gear = hud.Find("Settings Button");
    const float topRow = TopRowDepth({money->GetComponent<RectTransform>(), &level->rectTransform(),
                                      progress->GetComponent<RectTransform>(),
                                      gear ? gear->gameObject().GetComponent<RectTransform>() : nullptr});
    gameUi->escapeCard = EscapeCard::Build(hud, topRow + 30.0f + 50.0f);  // and the bar's label under it

    // The chase: the player car hears the hit control, sees the camera and the joystick.
    auto* control = scene.FindFirst<CarUserControl>();
    hitButton->ui = gameUi;
    hitButton->car = control;
    if (control) {
        gameUi->escapeCard->player = &control->transform();
        control->joystick = joystick;
        control->_cameraController = scene.FindFirst<CameraController>();
        // Speed lines streaming past the car while it chases.
        GameObject* wind = scene.Create("Wind", &control->transform());
        wind->transform().SetLocalPosition(Vector3(0.0f, 1.6f, 16.0f));
        wind->transform().SetLocalRotation(engine::Quat::Euler(-90.0f, 0.0f, 0.0f));
        for (int i = 0; i < 2; ++i) {
            engine::ParticleSystem* p = EffectsArt::AttachSpeedLines(scene, &wind->transform());
            p->transform().SetLocalPosition(Vector3(i == 0 ? -2.5f : 2.5f, 0.0f, 0.0f));
            p->spreadAngle = 20.0f;
        }
        wind->SetActive(false);
        control->windParticles = wind;
    }
    if (auto* chaser = scene.FindFirst<RacerChaser>()) chaser->_camera = scene.FindFirst<engine::VirtualCamera>();

    // The tutorial's lessons over the road and the garage, under the splash.
    BuildTutorial(scene, ui);
    splashBg->transform().SetSiblingIndex(ui.childCount() - 1);
}

}  // namespace game
