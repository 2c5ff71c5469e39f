// The garage and the screens over it: the shop with a panel for each upgrade kind of the rules,
// the car on show turning on its stand in front of the camera (the road car wears the same body),
// the settings screen behind a gear button in the garage and on the road, and the testers' cheat
// panel.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/JsonText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/CarArt.h"
#include "game/art/EffectsArt.h"
#include "game/core/GameData.h"
#include "game/rules/GameRules.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiKit.h"
#include "game/ui/FillingUpgradeSegments.h"
#include "game/ui/FitToScreen.h"
#include "game/ui/GameUI.h"
#include "game/ui/GarageLayout.h"
#include "game/ui/HitWindowLayout.h"
#include "game/ui/InputHint.h"
#include "game/ui/Garage.h"
#include "game/ui/SettingsHotkey.h"
#include "game/ui/SwitchToggle.h"
#include "game/ui/UICheatPanel.h"
#include "game/ui/UIResourceBar.h"
#include "game/ui/UISettingsScreen.h"
#include "game/ui/UIUpgradePanel.h"
#include "game/ui/UIUpgradeScreen.h"
#include "game/ui/UiColors.h"
#include "game/vehicles/CarUserControl.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Transform;
using engine::UiBuilder;
using engine::Vector2;
using engine::Vector3;
using engine::Colors::Hex;
using UiColors::kGold;
using UiColors::kGreen;
using UiColors::kRed;

const Color kCard = Hex(0x1b2430, 0.94f);
const Color kCardEdge = Hex(0x2c3a4b);
const Color kBlue = Hex(0x3d8bf5);
// Doubles as the colour of an unfilled upgrade segment and the track colour a settings switch is
// built with.
const Color kSlot = Hex(0x3a4756);

// Both gear buttons are placed from this anchor, so their negative offsets run left and down from
// the screen's corner.
const Vector2 kTopRight(1.0f, 1.0f);

// --- the car on show ---

// Three bodies on a turning stand, up in the view above the panels; a burst of confetti on each
// purchase. The stand hides with the garage.
GameObject* GarageStand(engine::Scene& scene, UIUpgradeScreen& shop) {
    // The scene is still being built: its main camera is not registered yet.
    auto* camera = scene.FindFirst<engine::Camera>();
    // With no camera there is nothing to hang the stand on: the shop's model lists stay empty, its
    // upgradeParticles is not set here, and BuildGarage adds no stand to the splash list.
    if (!camera) return nullptr;
    // As a child of the camera the stand keeps its place in the view wherever the camera goes; the
    // position and tilt below are in the camera's own space.
    GameObject* stand = scene.Create("Garage Stand", &camera->transform());
    stand->transform().SetLocalPosition(Vector3(0.0f, 2.7f, 12.5f));
    stand->transform().SetLocalEulerAngles(Vector3(-32.0f, 0.0f, 0.0f));
    GameObject* turntable = scene.Create("Turntable", &stand->transform());
    Transform* spin = &turntable->transform();
    spin->SetLocalEulerAngles(Vector3(0.0f, 150.0f, 0.0f));
    // The running angle is kept apart from the transform, because 150 and 510 degrees are the same
    // orientation and could not be told apart by reading the rotation back. It is shared because
    // both lambdas outlive this function. Going from 150 to 510 is exactly one turn in 14 seconds,
    // so each loop restarts where the last one ended, and the linear ease keeps the speed even
    // across that seam.
    auto angle = std::make_shared<float>(150.0f);
    engine::Tweens::To([angle] { return *angle; },
                       [angle, spin](float a) {
                           *angle = a;
                           spin->SetLocalEulerAngles(Vector3(0.0f, a, 0.0f));
                       },
                       510.0f, 14.0f, spin)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetUpdate(true);

    // One pass fills both shop lists, so the same index means the same body in each. The mesh is
    // pushed even when none is found; skipping it would shift every later entry.
    for (int i = 0; i < CarArt::kPlayerModelCount; ++i) {
        GameObject* model = CarArt::AttachModel(scene, spin, CarArt::Kind::Player, i, true);
        // A copy of the model on show is the road car's new body: that one turns its own wheels.
        model->SetPrefab(CarArt::ModelPrefab(CarArt::Kind::Player, i, false));
        auto* mesh = model->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
        shop.allCarModels.push_back(&model->transform());
        shop.allCarModelsSkinnedMesh.push_back(mesh);
        // Every body starts hidden, otherwise they would all stand inside one another at the
        // centre of the turntable.
        model->SetActive(false);
    }
    // Hung on the stand and not on the turntable, so the burst does not spin with the car. It must
    // not play on awake, as it marks a purchase and not the opening of the garage.
    engine::ParticleSystem* burst = EffectsArt::AttachConfetti(scene, &stand->transform());
    burst->playOnAwake = false;
    burst->transform().SetLocalPosition(Vector3(0.0f, 1.5f, 0.0f));
    shop.upgradeParticles = burst;
    return stand;
}

// The road car's body sits in a holder whose child 1 is the body (child 0 marks the seat), so a
// new body can take the old one's place. The dash moves the holder, with whichever body it holds.
Transform* BodyHolder(engine::Scene& scene) {
    auto* control = scene.FindFirst<CarUserControl>();
    // Needs the player car to be in the scene with its model set. Otherwise the result is null,
    // and that null becomes the shop's playerCarModel.
    if (!control || !control->model) return nullptr;
    Transform* body = control->model;
    // The holder takes over the body's parent, layer and local pose, and the body is then zeroed
    // inside it, so the car looks the same as before. A body at local height 0.5, for example,
    // ends at 0 inside a holder at 0.5.
    GameObject* holder = scene.Create("Body Holder", body->parent());
    holder->SetLayer(body->gameObject().layer());
    holder->transform().SetLocalPosition(body->localPosition());
    holder->transform().SetLocalRotation(body->localRotation());
    // Has to be created before the body is moved in: the order of creation is what makes the seat
    // child 0 and the body child 1.
    scene.Create("Seat", &holder->transform())->SetLayer(body->gameObject().layer());
    // Passing false keeps the body's old local values, which the holder now carries as well.
    // Without the two resets below, the offset and rotation would be applied twice.
    body->SetParent(&holder->transform(), false);
    body->SetLocalPosition(Vector3(0.0f));
    body->SetLocalRotation(engine::Quat::identity);
    // From here on the car's model is the holder, so a second call would wrap the holder in
    // another one. Run this once for each car.
    control->model = &holder->transform();
    return &holder->transform();
}

// --- the shop ---

// How a kind's panel looks: its colour, its icon's glyph drawn on the coloured dot, and whether it
// shows the row of segments that fills towards the next car body. A kind with no look of its own
// gets a plain one, its title's first letter on a grey dot.
struct PanelLook {
    const char* id;
    bool withSegments;
    Color color;
    void (*glyph)(Transform& icon, const UpgradeKind& kind);
};

void SpeedGlyph(Transform& t, const UpgradeKind&) {
    UiKit::Caption(t, "Glyph", "\xc2\xbb", 110.0f, Vector2(4.0f, 8.0f), Vector2(120.0f));
}

void HealthGlyph(Transform& t, const UpgradeKind&) {
    Image* bar = UiBuilder::Panel(t, "Cross", Vector2(0.0f), Vector2(64.0f, 20.0f), engine::Colors::white);
    bar->raycastTarget = false;
    Image* post = UiBuilder::Panel(t, "Cross", Vector2(0.0f), Vector2(20.0f, 64.0f), engine::Colors::white);
    post->raycastTarget = false;
}

void TeamGlyph(Transform& t, const UpgradeKind&) {
    for (int i = 0; i < 3; ++i)
        UiKit::Dot(t, "Car", Vector2(-32.0f + 32.0f * float(i), i == 1 ? 14.0f : -10.0f), 34.0f, engine::Colors::white);
}

void InitialGlyph(Transform& t, const UpgradeKind& kind) {
    UiKit::Caption(t, "Glyph", kind.title.substr(0, 1), 80.0f, Vector2(0.0f), Vector2(120.0f));
}

const PanelLook kLooks[] = {
    {"speed", true, kBlue, SpeedGlyph}, {"health", false, kRed, HealthGlyph}, {"team", false, kGold, TeamGlyph}};
const PanelLook kPlainLook = {"", false, kSlot, InitialGlyph};

const PanelLook& LookOf(const UpgradeKind& kind) {
    for (const PanelLook& look : kLooks)
        if (kind.id == look.id) return look;
    return kPlainLook;
}

// The cards stand kPanelPitch apart, centred on the row, with a little room at its ends.
constexpr float kPanelWidth = 330.0f;
constexpr float kPanelPitch = 350.0f;
constexpr float kRowEnds = 5.0f;

UIUpgradePanel* UpgradePanel(Transform& parent, const UpgradeKind& kind, float x) {
    const PanelLook& look = LookOf(kind);
    // The whole card is the buy control: a big target for a thumb.
    engine::Button* card = UiBuilder::MakeButton(parent, kind.title + " Upgrade Panel", "", Vector2(x, 0.0f),
                                                 Vector2(kPanelWidth, 500.0f), kCard);
    auto* cardImage = card->GetComponent<Image>();
    cardImage->cornerRadius = 36.0f;
    Transform& c = card->transform();
    Text* title = UiKit::Caption(c, "Title", kind.title, 52.0f, Vector2(0.0f, 200.0f), Vector2(310.0f, 70.0f));
    Image* icon = UiKit::Dot(c, "Icon", Vector2(0.0f, 95.0f), 120.0f, look.color);
    look.glyph(icon->transform(), kind);
    Text* level = UiKit::Caption(c, "Description", "level 1", 44.0f, Vector2(0.0f, -5.0f), Vector2(310.0f, 60.0f), kGold);

    FillingUpgradeSegments* segments = nullptr;
    if (look.withSegments) {
        engine::RectTransform* row = UiBuilder::Rect(c, "Segments", Vector2(0.0f, -68.0f), Vector2(260.0f, 30.0f));
        for (int i = 0; i < 4; ++i) {
            Image* s = UiBuilder::Panel(row->transform(), "Segment", Vector2(-97.5f + 65.0f * float(i), 0.0f),
                                        Vector2(56.0f, 24.0f), kSlot, Image::Shape::RoundedRect);
            s->cornerRadius = 8.0f;
            s->raycastTarget = false;
        }
        segments = row->gameObject().AddComponent<FillingUpgradeSegments>();
        segments->filledColor = look.color;
    }

    // The price pill: a coin and the amount.
    Image* pill = UiKit::Card(c, "Button", Vector2(0.0f, -175.0f), Vector2(290.0f, 110.0f), kGreen, 55.0f);
    pill->raycastTarget = false;
    Text* buy = UiKit::Caption(pill->transform(), "Button Text", "UPGRADE", 28.0f, Vector2(0.0f, 32.0f),
                               Vector2(280.0f, 36.0f));
    Image* coin = UiKit::Dot(pill->transform(), "Currency Image", Vector2(-70.0f, -14.0f), 52.0f, kGold);
    UiKit::Caption(coin->transform(), "Sign", "$", 36.0f, Vector2(0.0f), Vector2(52.0f));
    Text* price = UiKit::Caption(pill->transform(), "Currency Text", "100", 52.0f, Vector2(30.0f, -14.0f),
                                 Vector2(170.0f, 64.0f));
    price->alignment = engine::TextAnchor::MiddleLeft;

    auto* panel = card->gameObject().AddComponent<UIUpgradePanel>();
    panel->kind = kind;
    panel->withSegments = look.withSegments;
    panel->titleText = title;
    panel->descriptionText = level;
    panel->fillbutton = card;
    panel->button = nullptr;
    panel->buttonText = buy;
    panel->currencyText = price;
    panel->currencyImage = coin;
    panel->fillingUpgradeSegments = segments;
    return panel;
}

}  // namespace

UIUpgradeScreen* BuildUpgradeShop(GameObject& garageScreen, const std::vector<UpgradeKind>& kinds) {
    const float count = float(kinds.size());
    engine::RectTransform* row = UiBuilder::Rect(
        garageScreen.transform(), "Upgrade Panels", Vector2(0.0f, 900.0f),
        Vector2((count - 1.0f) * kPanelPitch + kPanelWidth + 2.0f * kRowEnds, 500.0f), Vector2(0.5f, 0.0f));
    std::vector<UIUpgradePanel*> panels;
    for (size_t i = 0; i < kinds.size(); ++i)
        panels.push_back(UpgradePanel(row->transform(), kinds[i], (float(i) - (count - 1.0f) * 0.5f) * kPanelPitch));

    auto* shop = garageScreen.AddComponent<UIUpgradeScreen>();
    shop->allPanels = panels;
    garageScreen.AddComponent<Garage>();
    auto* layout = garageScreen.AddComponent<GarageLayout>();  // between the title and Play in any screen
    layout->row = row;
    for (const char* name : {"Title", "Play"})
        if (Transform* t = garageScreen.transform().Find(name))
            (std::string(name) == "Title" ? layout->title : layout->play) =
                t->gameObject().GetComponent<engine::RectTransform>();
    return shop;
}

namespace {

// --- settings ---

// A gear drawn from a disc, four crossed bars for the teeth and a hole.
engine::Button* GearButton(Transform& parent, const std::string& name, const Vector2& pos) {
    engine::Button* b = UiBuilder::MakeButton(parent, name, "", pos, Vector2(120.0f), Hex(0x1b2430, 0.88f), kTopRight);
    b->GetComponent<Image>()->cornerRadius = 60.0f;
    Transform& t = b->transform();
    for (int i = 0; i < 4; ++i) {
        Image* tooth = UiBuilder::Panel(t, "Tooth", Vector2(0.0f), Vector2(86.0f, 20.0f), engine::Colors::white);
        tooth->raycastTarget = false;
        tooth->transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, 45.0f * float(i)));
    }
    UiKit::Dot(t, "Wheel", Vector2(0.0f), 62.0f, engine::Colors::white);
    UiKit::Dot(t, "Hole", Vector2(0.0f), 26.0f, Hex(0x1b2430));
    return b;
}

SwitchToggle* Switch(Transform& parent, const std::string& name, const Vector2& pos) {
    Image* track = UiKit::Card(parent, name, pos, Vector2(170.0f, 84.0f), kSlot, 42.0f);
    auto* toggle = track->gameObject().AddComponent<engine::Toggle>();
    toggle->targetGraphic = track;
    Image* knob = UiKit::Dot(track->transform(), "Knob", Vector2(-43.0f, 0.0f), 68.0f, Hex(0xc9d1da));
    auto* s = track->gameObject().AddComponent<SwitchToggle>();
    s->uiHandleRectTransform = &knob->rectTransform();
    s->backgroundActiveColor = kGreen;
    s->handleActiveColor = engine::Colors::white;
    return s;
}

UISettingsScreen* SettingsScreen(Transform& root) {
    Image* dim = UiKit::Cover(root, "Settings Screen", Hex(0x000000, 0.55f));
    UiKit::Declare(*dim, "the settings over the screen");
    auto* background = dim->gameObject().AddComponent<engine::Button>();
    background->targetGraphic = dim;
    Image* card =
        UiKit::Card(dim->transform(), "Panel", Vector2(0.0f, 40.0f), Vector2(920.0f, 1560.0f), Hex(0x1b2430), 44.0f);
    card->gameObject().AddComponent<FitToScreen>();
    Transform& c = card->transform();
    UiKit::Caption(c, "Title", "SETTINGS", 80.0f, Vector2(0.0f, 680.0f), Vector2(700.0f, 110.0f), kGold);
    engine::Button* close = UiBuilder::MakeButton(c, "Close", "X", Vector2(370.0f, 690.0f), Vector2(110.0f), kRed);
    close->GetComponent<Image>()->cornerRadius = 55.0f;
    UiKit::SetLabelSize(*close, 60.0f);

    // A row's words on the left; its switch or choice button on the right.
    auto rowLabel = [&c](const std::string& label, float y) {
        Text* t = UiKit::Caption(c, label + " Label", label, 56.0f, Vector2(-140.0f, y), Vector2(520.0f, 80.0f));
        t->alignment = engine::TextAnchor::MiddleLeft;
    };
    auto row = [&c, &rowLabel](const std::string& label, float y) {
        rowLabel(label, y);
        return Switch(c, label + " Switch", Vector2(300.0f, y));
    };
    auto volume = [&c](const std::string& name, float y) {
        UiKit::Caption(c, name + " Caption", "volume", 36.0f, Vector2(-330.0f, y), Vector2(160.0f, 50.0f),
                       Hex(0xaab4c0));
        return UiBuilder::MakeSlider(c, name, Vector2(80.0f, y), Vector2(560.0f, 60.0f), 0.0f, 1.0f, 1.0f);
    };
    auto* screen = dim->gameObject().AddComponent<UISettingsScreen>();
    screen->closeButton = close;
    screen->backgroundButton = background;
    screen->hapticSwitchToggle = row("Vibration", 520.0f);
    screen->soundSwitchToggle = row("Sound", 380.0f);
    screen->soundSlider = volume("Sound Volume", 270.0f);
    screen->musicSwitchToggle = row("Music", 140.0f);
    screen->musicSlider = volume("Music Volume", 30.0f);
    // The Controls part: how the stick steers, less motion on the screen, the text size.
    UiKit::Caption(c, "Controls Title", "CONTROLS", 48.0f, Vector2(0.0f, -75.0f), Vector2(700.0f, 70.0f), kGold);
    screen->pointSteerSwitchToggle = row("Point to steer", -175.0f);
    screen->lessMotionSwitchToggle = row("Less motion", -285.0f);
    // A choice of a few: a button that shows the current one and moves on at a press.
    auto choice = [&c, &rowLabel](const std::string& label, const std::string& name, float y) {
        rowLabel(label, y);
        engine::Button* b = UiBuilder::MakeButton(c, name, "", Vector2(260.0f, y), Vector2(250.0f, 84.0f), kSlot);
        b->GetComponent<Image>()->cornerRadius = 42.0f;
        UiKit::SetLabelSize(*b, 40.0f);
        return b;
    };
    screen->stickSideButton = choice("Stick", "Stick Side", -395.0f);
    screen->textSizeButton = choice("Text size", "Text Size", -505.0f);
    screen->plainHitBarSwitchToggle = row("Plain hit bar", -615.0f);
    Text* keys =
        UiKit::Caption(c, "Keys", "Esc closes", 32.0f, Vector2(0.0f, -715.0f), Vector2(600.0f, 50.0f), Hex(0xaab4c0));
    keys->gameObject().AddComponent<InputHint>()->keysText = keys->text;  // no Esc on a phone
    // The scene hides the screen; the screen itself only shows and stores.
    GameObject* shown = &dim->gameObject();
    close->onClick.AddPersistentListener([shown] { shown->SetActive(false); });
    background->onClick.AddPersistentListener([shown] { shown->SetActive(false); });
    return screen;
}

void OpensSettings(engine::Button* gear, UISettingsScreen* settings) {
    GameObject* shown = &settings->gameObject();
    gear->onClick.AddPersistentListener([shown, settings] {
        shown->SetActive(true);
        settings->Open();
    });
}

// --- the testers' panel ---

#if CARCHASE_CHEAT_PANEL
engine::Button* StepButton(Transform& parent, const std::string& name, const std::string& label, float x, float y) {
    engine::Button* b = UiBuilder::MakeButton(parent, name, label, Vector2(x, y), Vector2(130.0f, 110.0f), kBlue);
    UiKit::SetLabelSize(*b, 64.0f);
    return b;
}

void CheatPanel(engine::Scene& scene, Transform& root, GameObject& secretSpot) {
    GameObject* holder = scene.Create("Cheats", &root);
    holder->AddComponent<engine::RectTransform>()->Set(Vector2(0.0f), Vector2(1.0f), Vector2(0.5f), Vector2(0.0f),
                                                       Vector2(0.0f));
    Image* card = UiKit::Card(holder->transform(), "Cheat Panel", Vector2(0.0f, 0.0f), Vector2(860.0f, 640.0f),
                              Hex(0x3a1020), 36.0f);
    UiKit::Declare(*card, "the testers' panel over the screen");
    card->gameObject().AddComponent<FitToScreen>();
    Transform& c = card->transform();
    UiKit::Caption(c, "Title", "CHEATS", 64.0f, Vector2(0.0f, 230.0f), Vector2(600.0f, 90.0f), kGold);
    auto* cheats = holder->AddComponent<UICheatPanel>();
    cheats->panel = &card->gameObject();
    // The level steps, the money entry and the close control; the gamma step (nothing draws with
    // it), the slider and the switch (they do nothing) are left off the panel.
    cheats->closeButton = UiBuilder::MakeButton(c, "Close", "X", Vector2(355.0f, 245.0f), Vector2(100.0f), kRed);
    cheats->closeButton->GetComponent<Image>()->cornerRadius = 50.0f;
    UiKit::SetLabelSize(*cheats->closeButton, 56.0f);
    cheats->levelText = UiKit::Caption(c, "Level Text", "LEVEL 1", 56.0f, Vector2(0.0f, 90.0f), Vector2(420.0f, 80.0f));
    cheats->levelPrevButton = StepButton(c, "Level Prev", "<", -330.0f, 90.0f);
    cheats->levelNextButton = StepButton(c, "Level Next", ">", 330.0f, 90.0f);
    UiKit::Caption(c, "Money Caption", "MONEY", 40.0f, Vector2(0.0f, -40.0f), Vector2(420.0f, 60.0f));
    cheats->moneyInputField =
        UiBuilder::MakeInputField(c, "Money Input", "type an amount", Vector2(0.0f, -140.0f), Vector2(700.0f, 110.0f));
    Text* keys =
        UiKit::Caption(c, "Keys", "F1 closes", 32.0f, Vector2(0.0f, -260.0f), Vector2(600.0f, 50.0f), Hex(0xc0a0aa));
    keys->gameObject().AddComponent<InputHint>()->keysText = keys->text;
    card->gameObject().SetActive(false);

    // On a phone: five quick taps on the spot open and close it.
    auto* spot = secretSpot.GetComponent<Image>();
    if (spot) spot->raycastTarget = true;
    auto* trigger = secretSpot.AddComponent<engine::EventTrigger>();
    engine::Ref<UICheatPanel> panel(cheats);
    trigger->AddEntry(engine::EventTriggerType::PointerDown).callback.AddListener([panel](engine::PointerEventData&) {
        if (panel) panel->SecretTap();
    });
}
#endif

}  // namespace

void BuildGarage(engine::Scene& scene, GameUI& ui, GameObject& garageScreen, GameObject& inGameScreen) {
    engine::Scene::ConstructionScope scope(scene);
    Transform& root = ui.transform();
    const std::string rulesFile = GameRules::DefaultPath();
    const GameRules rules = GameRules::Load(rulesFile);
    for (const UpgradeKind& kind : rules.upgrades)
        if (!GameData::IsUpgradeCounter(kind.counts))
            throw std::runtime_error(rulesFile + ": upgrades: " + engine::JsonText::Quote(kind.id) + " counts " +
                                     engine::JsonText::Quote(kind.counts) + ", which the save does not keep");
    UIUpgradeScreen* shop = BuildUpgradeShop(garageScreen, rules.upgrades);
    shop->playerCarModel = BodyHolder(scene);
    if (GameObject* stand = GarageStand(scene, *shop)) ui.GoToTurnOffOnSplash.push_back(stand);
    ui.UpgradeScreen = shop;

    UISettingsScreen* settings = SettingsScreen(root);
    OpensSettings(GearButton(garageScreen.transform(), "Settings Button", Vector2(-90.0f, -90.0f)), settings);
    engine::Button* roadGear = GearButton(inGameScreen.transform(), "Settings Button", Vector2(-90.0f, -215.0f));
    OpensSettings(roadGear, settings);
    // In a wide screen it stands in the top row, left of the level.
    auto* gearRow = roadGear->gameObject().AddComponent<HitWindowLayout>();
    gearRow->portraitPosition = Vector2(-90.0f, -215.0f);
    gearRow->landscapePosition = Vector2(-440.0f, -90.0f);
    gearRow->landscapeScale = 0.85f;
    settings->gameObject().SetActive(false);
    root.gameObject().AddComponent<SettingsHotkey>()->settings = settings;  // Escape opens it too

#if CARCHASE_CHEAT_PANEL
    if (ui.MoneyBarGarage) CheatPanel(scene, root, ui.MoneyBarGarage->gameObject());
#endif
}

}  // namespace game
