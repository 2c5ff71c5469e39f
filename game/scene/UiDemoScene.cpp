// The --ui-demo scene: every widget of the interface toolkit and the screens, bars, animators
// and the win panel of the game's interface, on one portrait canvas.
#include "engine/log/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/scene/GameScene.h"
#include "game/ui/EnableAnimation.h"
#include "game/ui/UICanvasAnimator.h"
#include "game/ui/UILevelBar.h"
#include "game/ui/UILoseScreen.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UIResourceBar.h"
#include "game/ui/UIStartScreen.h"
#include "game/ui/UIWinScreen.h"
#include "game/ui/UI_WinLose_Anim.h"
#include "game/ui/UiColors.h"
#include "game/ui/UiDemoReadout.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Scene;
using engine::Text;
using engine::Transform;
using engine::UiBuilder;
using engine::Vector2;
using engine::Vector3;
using engine::Colors::Hex;
using UiColors::kGold;
using UiColors::kGreen;
using UiColors::kRed;

namespace {

const Color kPanel = Hex(0x26313f, 0.92f);
const Color kBlue = Hex(0x2f80ed);

// The text is passed twice because Label takes the object's name first and the shown words second.
// A caption built with empty words therefore has an empty name too, so keep the returned pointer
// to fill it in later.
Text* Caption(Transform& parent, const std::string& text, float size, const Vector2& pos, const Vector2& box,
              engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    Text* t = UiBuilder::Label(parent, text, text, size, pos, box);
    t->alignment = align;
    t->outline = true;
    return t;
}

// Builds the top rows of the demo: the money bar and level bar side by side at y 770, and the
// racers' progress bar with its caption below them.
void BuildBars(Transform& root) {
    // Money: a resource bar with a bobbing coin.
    Image* money = UiBuilder::Panel(root, "MoneyBar", Vector2(-300.0f, 770.0f), Vector2(380.0f, 100.0f), kPanel,
                                    Image::Shape::RoundedRect);
    // Half of the bar's height of 100, which makes the ends fully round; change both together.
    money->cornerRadius = 50.0f;
    // BuildUiDemoScene looks this object up by the name "Coin" to make it bob, so the name must
    // stay the same there and here.
    UiBuilder::Panel(money->transform(), "Coin", Vector2(-140.0f, 0.0f), Vector2(76.0f), kGold, Image::Shape::Circle);
    Text* amount = Caption(money->transform(), "0", 56.0f, Vector2(40.0f, 0.0f), Vector2(260.0f, 90.0f),
                           engine::TextAnchor::MiddleLeft);
    auto* bar = money->gameObject().AddComponent<UIResourceBar>();
    // The bar gets its text before the first amount is pushed through UpdateAmount.
    bar->_amountText = amount;
    bar->UpdateAmount(12400);

    // Level: a level bar that grows in each time it is shown.
    Image* level = UiBuilder::Panel(root, "LevelBar", Vector2(300.0f, 770.0f), Vector2(380.0f, 100.0f), kPanel,
                                    Image::Shape::RoundedRect);
    level->cornerRadius = 50.0f;
    Text* levelText = Caption(level->transform(), "", 56.0f, Vector2(0.0f), Vector2(360.0f, 90.0f));
    auto* levelBar = level->gameObject().AddComponent<UILevelBar>();
    levelBar->levelText = levelText;
    levelBar->UpdateLevelText("Level 3");
    auto* grow = level->gameObject().AddComponent<EnableAnimation>();
    // The keys run from 0 at time 0 through 1.15 at 0.7 to 1 at 1.0, so the bar swells 15 % past
    // its full size before it settles.
    grow->animationCurve =
        AnimationCurve({{0.0f, 0.0f, 0.0f, 3.0f}, {0.7f, 1.15f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});

    // Level progress: three racers, the first one wrecked.
    Scene& scene = root.scene();
    GameObject* pbar = scene.Create("ProgressBar", &root);
    RectTransform* pr = pbar->AddComponent<RectTransform>();
    // Anchors and pivot are all at the centre, so the bar's middle sits 640 units above the middle
    // of the canvas and it reaches 266 units to either side.
    pr->Set(Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), Vector2(0.0f, 640.0f), Vector2(532.0f, 90.0f));
    Image* track = pbar->AddComponent<Image>();
    track->color = kPanel;
    track->shape = Image::Shape::RoundedRect;
    track->cornerRadius = 45.0f;
    // The end piece comes from the same BuildSegment as the prefab below, so it matches the
    // copies. It is parented to the bar at once, while the prefab builds its segments without a
    // parent.
    GameObject* end = UIProgressBar::BuildSegment(scene, &pbar->transform());
    // Both anchors move to the middle of the bar's right edge before the position is set, because
    // the position is measured from them. With the bar 532 wide, the edge is at 266 and the offset
    // of -116 puts the piece 150 right of the centre.
    end->GetComponent<RectTransform>()->anchorMin = end->GetComponent<RectTransform>()->anchorMax = Vector2(1.0f, 0.5f);
    end->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(-116.0f, 0.0f));
    auto* progress = pbar->AddComponent<UIProgressBar>();
    progress->endSegment = end->GetComponent<RectTransform>();
    progress->segmentPrefab =
        engine::Prefab("Segment", [](Scene& s) { return UIProgressBar::BuildSegment(s, nullptr); });
    progress->SetEnabled(false);  // the demo has no GameData: built here for three racers
    // Comes after endSegment and segmentPrefab are filled in, since the segments are made from
    // them.
    progress->Build(3, 1);
    Caption(root, "Racers wrecked", 36.0f, Vector2(0.0f, 565.0f), Vector2(600.0f, 50.0f));
}

void BuildFills(Transform& root) {
    // A focus ring (radial fill) and a horizontal fill, both driven by endless tweens.
    Image* ringBack = UiBuilder::Panel(root, "FocusBG", Vector2(-360.0f, 430.0f), Vector2(170.0f), Hex(0x000000, 0.35f),
                                       Image::Shape::Circle);
    Image* ring =
        UiBuilder::Panel(ringBack->transform(), "Focus", Vector2(0.0f), Vector2(170.0f), kGold, Image::Shape::Circle);
    // fillAmount has a visible effect only on a Filled image; Radial360 sweeps it round the disc
    // instead of along a line.
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillAmount = 0.0f;
    // A smaller disc in the backdrop's colour covers the middle of the gold one, which leaves a
    // ring (170 - 120) / 2 = 25 units wide. It must be made after the ring to be drawn over it,
    // and its colour must follow the backdrop's.
    UiBuilder::Panel(ringBack->transform(), "Hole", Vector2(0.0f), Vector2(120.0f), Hex(0x1d2733),
                     Image::Shape::Circle);
    Caption(ringBack->transform(), "Lock", 34.0f, Vector2(0.0f), Vector2(120.0f, 60.0f));
    // Restart jumps from full back to empty every 1.6 seconds, and the linear ease keeps the sweep
    // even. The -1 means the tween never ends by itself.
    engine::Tweens::FillAmount(*ring, 1.0f, 1.6f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);

    Image* barBack = UiBuilder::Panel(root, "HitBarBG", Vector2(110.0f, 430.0f), Vector2(600.0f, 60.0f), kPanel,
                                      Image::Shape::RoundedRect);
    barBack->cornerRadius = 30.0f;
    Image* fill = UiBuilder::Panel(barBack->transform(), "Fill", Vector2(0.0f), Vector2(600.0f, 60.0f), kBlue,
                                   Image::Shape::RoundedRect);
    fill->cornerRadius = 30.0f;
    fill->type = Image::Type::Filled;
    // The tween starts from this value, so the bar swings between 0.6 and 1, or 360 and 600 units.
    // Yoyo plays each second pass backwards, so a full swing takes 2.4 seconds.
    fill->fillAmount = 0.6f;
    engine::Tweens::FillAmount(*fill, 1.0f, 1.2f).SetLoops(-1, engine::LoopType::Yoyo);
    Caption(barBack->transform(), "Fill", 36.0f, Vector2(0.0f), Vector2(600.0f, 60.0f));
}

// Needs the finished win panel, because the Win button's action keeps the pointer to it.
void BuildScreens(Transform& root, GameObject* winPanel) {
    // Start, win and lose screens: each button logs its line; the win screen replays the panel.
    struct Entry {
        const char* label;
        Color color;
        float x;
    } entries[] = {{"Start", kGreen, -340.0f}, {"Win", kBlue, 0.0f}, {"Lose", kRed, 340.0f}};
    // The label does three jobs: it is the button's words, the stem of the object names ("Win"
    // gives "WinButton" and "WinScreen") and the key that picks the screen type below. Anything
    // other than "Start" or "Win" becomes a lose screen.
    for (const Entry& e : entries) {
        engine::Button* b = UiBuilder::MakeButton(root, std::string(e.label) + "Button", e.label, Vector2(e.x, 290.0f),
                                                  Vector2(300.0f, 120.0f), e.color);
        // The holder carries only the screen component; the button stays a child of the root and
        // is linked through the screen's button field.
        GameObject* holder = root.scene().Create(std::string(e.label) + "Screen", &root);
        if (std::string(e.label) == "Start") {
            auto* s = holder->AddComponent<UIStartScreen>();
            s->button = b;
        } else if (std::string(e.label) == "Win") {
            auto* s = holder->AddComponent<UIWinScreen>();
            s->button = b;
            s->OnNext = [winPanel] {
                // Switching the panel off first makes the next line a real activation, which
                // starts its animation again even when the panel is already showing.
                winPanel->SetActive(false);
                winPanel->SetActive(true);
            };
        } else {
            auto* s = holder->AddComponent<UILoseScreen>();
            s->button = b;
        }
    }
}

// Returns the read-out half filled: the slider fields are set here, and BuildUiDemoScene adds the
// joystick fields once the joystick exists.
UiDemoReadout* BuildControls(Transform& root) {
    engine::Toggle* sound = UiBuilder::MakeToggle(root, "SoundToggle", "Sound", Vector2(-250.0f, 150.0f), true);
    engine::Toggle* haptic =
        UiBuilder::MakeToggle(root, "VibrationToggle", "Vibration", Vector2(250.0f, 150.0f), false);
    sound->onValueChanged.AddListener(
        [](bool on) { engine::Debug::Log(std::string("UiDemo : sound ") + (on ? "on" : "off")); });
    haptic->onValueChanged.AddListener(
        [](bool on) { engine::Debug::Log(std::string("UiDemo : vibration ") + (on ? "on" : "off")); });

    engine::Slider* slider =
        UiBuilder::MakeSlider(root, "VolumeSlider", Vector2(-90.0f, 30.0f), Vector2(560.0f, 36.0f), 0.0f, 1.0f, 0.7f);
    // Left-aligned so the words start beside the slider: the slider ends at -90 + 280 = 190 and
    // this box begins at 360 - 150 = 210.
    Text* sliderText =
        Caption(root, "", 40.0f, Vector2(360.0f, 30.0f), Vector2(300.0f, 60.0f), engine::TextAnchor::MiddleLeft);

    engine::InputField* field =
        UiBuilder::MakeInputField(root, "NameField", "Type your name", Vector2(0.0f, -70.0f), Vector2(760.0f, 100.0f));
    field->characterLimit = 20;

    auto* readout = root.gameObject().AddComponent<UiDemoReadout>();
    readout->slider = slider;
    readout->sliderText = sliderText;
    return readout;
}

// Builds the card and hands its pieces to UI_WinLose_Anim, which keeps plain pointers to them;
// removing a piece means taking it out of the animator's lists as well.
GameObject* BuildWinPanel(Transform& root) {
    Image* card = UiBuilder::Panel(root, "WinPanel", Vector2(0.0f, -360.0f), Vector2(900.0f, 380.0f),
                                   Hex(0x101820, 0.94f), Image::Shape::RoundedRect);
    card->cornerRadius = 40.0f;
    auto* group = card->gameObject().AddComponent<engine::CanvasGroup>();
    // Spinning rays behind the title.
    std::vector<Transform*> rays;
    // Two bars at 0 and 90 degrees form a cross. They are made before the title so that they lie
    // behind it.
    for (int i = 0; i < 2; ++i) {
        Image* ray = UiBuilder::Panel(card->transform(), "Rays", Vector2(0.0f, 70.0f), Vector2(300.0f, 26.0f),
                                      Hex(0xf5b83d, 0.35f), Image::Shape::RoundedRect);
        ray->raycastTarget = false;
        ray->transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, 90.0f * float(i)));
        rays.push_back(&ray->transform());
    }
    Text* title = Caption(card->transform(), "LEVEL PASSED!", 72.0f, Vector2(0.0f, 70.0f), Vector2(860.0f, 100.0f));
    title->color = kGold;
    // Stars that pop up.
    std::vector<RectTransform*> stars;
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -200, 0 and 200. The middle one is larger, 90 against 70, and its
        // top at 150 + 45 = 195 reaches 5 units above the card's edge at 190.
        Image* star = UiBuilder::Panel(card->transform(), "Star", Vector2(-200.0f + 200.0f * float(i), 150.0f),
                                       Vector2(i == 1 ? 90.0f : 70.0f), kGold, Image::Shape::Circle);
        star->raycastTarget = false;
        stars.push_back(&star->rectTransform());
    }
    Text* reward = Caption(card->transform(), "+400", 52.0f, Vector2(0.0f, -10.0f), Vector2(400.0f, 70.0f));
    reward->color = Hex(0x8fe3a0);
    // The button slides up from below the card to 350 under its top.
    engine::Button* next = UiBuilder::MakeButton(card->transform(), "Continue", "Continue", Vector2(0.0f, -620.0f),
                                                 Vector2(380.0f, 110.0f), kGreen, Vector2(0.5f, 1.0f));
    // Replays the panel in the same way as the Win button. The button is a child of the card, so
    // it goes off and on with it during its own click.
    next->onClick.AddListener([card] {
        card->gameObject().SetActive(false);
        card->gameObject().SetActive(true);
    });
    auto* anim = card->gameObject().AddComponent<UI_WinLose_Anim>();
    anim->canvasGroup = group;
    anim->button = next->GetComponent<RectTransform>();
    anim->buttonDuration = 0.6f;
    anim->buttonEase = engine::Ease::OutBack;
    anim->rotateObject = rays;
    anim->rotateObjectSpeed = 45.0f;
    anim->scaleObject = stars;
    UIAnimatorComponent entry;
    // Only the target is set; the scale and position parts keep their defaults, unlike the entries
    // made in BuildUiDemoScene.
    entry.rectTransform = &title->rectTransform();
    anim->uiAnimators = {entry};
    return &card->gameObject();
}

}  // namespace

// Builds the canvas from back to front, since later children lie over earlier ones: backdrop and
// road first, then the widgets. The animator comes last because its entries point at elements made
// before it.
void BuildUiDemoScene(Scene& scene) {
    GameObject* canvas = UiBuilder::Canvas(scene, "Canvas");
    Transform& root = canvas->transform();
    Image* backdrop = UiBuilder::Panel(root, "Backdrop", Vector2(0.0f), Vector2(0.0f), Hex(0x1d2733));
    // Anchors at opposite corners with zero size stretch the panel over the whole canvas,
    // replacing the zero-sized box given above.
    backdrop->rectTransform().Set(Vector2(0.0f), Vector2(1.0f), Vector2(0.5f), Vector2(0.0f), Vector2(0.0f));
    backdrop->raycastTarget = false;
    Image* road = UiBuilder::Panel(root, "Road", Vector2(0.0f, -700.0f), Vector2(1080.0f, 520.0f), Hex(0x2c3540));
    road->raycastTarget = false;

    Text* title = Caption(root, "carchase  UI demo", 64.0f, Vector2(0.0f, 880.0f), Vector2(1000.0f, 90.0f));
    title->color = Hex(0xffffff);

    BuildBars(root);
    BuildFills(root);
    UiDemoReadout* readout = BuildControls(root);
    // The joystick in the lower part of the screen, with a hint that pulses and a read-out. It
    // comes before the win panel, so the panel's button lies on top of its touch area.
    engine::Joystick* joystick = UiBuilder::MakeJoystick(root, "Joystick", 560.0f, Vector2(0.0f, 230.0f), 300.0f);
    // Built before BuildScreens, which takes the panel's pointer.
    GameObject* winPanel = BuildWinPanel(root);
    BuildScreens(root, winPanel);

    Text* hint =
        Caption(root, "Drag here to steer  (or WASD / arrows)", 40.0f, Vector2(0.0f, -590.0f), Vector2(1000.0f, 60.0f));
    Text* steer = Caption(root, "", 38.0f, Vector2(0.0f, -910.0f), Vector2(800.0f, 60.0f));
    // Completes the read-out that BuildControls returned.
    readout->joystick = joystick;
    readout->joystickText = steer;

    auto* animator = canvas->AddComponent<UICanvasAnimator>();
    UIAnimatorComponent pulse;
    pulse.rectTransform = &hint->rectTransform();
    // Each entry turns on just the part it uses: scale for the hint, position for the coin.
    pulse.ScaleComponentEnabled = true;
    pulse.ScaleComponent.targetScale = 1.0f;
    pulse.ScaleComponent.scaleLength = 0.08f;
    pulse.ScaleComponent.scaleSpeed = 0.1f;
    UIAnimatorComponent bob;
    // BuildBars must have run by now, because the result of the search is used directly.
    bob.rectTransform = scene.FindObject("Coin")->GetComponent<RectTransform>();
    bob.PositionComponentEnabled = true;
    bob.PositionComponent.positionDelta = 6.0f;
    bob.PositionComponent.moveFrequency = 4.0f;
    // The list receives copies, so both entries have to be complete before this line.
    animator->uiAnimators = {pulse, bob};
}

}  // namespace game
