#include <random>

#include "engine/app/Application.h"
#include "engine/scene/Ref.h"
#include "engine/ui/FrameTimeOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/NewcomerBot.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiKit.h"
#include "game/ui/DrivingHint.h"
#include "game/ui/InputHint.h"
#include "game/ui/PauseCard.h"
#include "game/ui/ScreenFade.h"
#include "game/ui/StickHome.h"
#include "game/ui/TextSizeSetting.h"
#include "game/vehicles/RoadDriver.h"
#include "game/vehicles/StuckRescue.h"

namespace game {

// The screen over the 3D view: the driving stick in the lower part of the screen with a hint of
// how to steer, and the HUD of the level.
void BuildHud(engine::Scene& scene) {
    engine::Scene::ConstructionScope scope(scene);
    engine::GameObject* canvas = engine::UiBuilder::Canvas(scene, "HUD");
    canvas->AddComponent<TextSizeSetting>();  // every canvas of the scene draws its words at the player's size
    engine::Transform& root = canvas->transform();
    engine::Joystick* joystick =
        engine::UiBuilder::MakeJoystick(root, "Joystick", 620.0f, engine::Vector2(0.0f, 260.0f), 300.0f);
    joystick->horizontalResponse = 0.6f;  // a short sideways drag already turns the car firmly
    joystick->landscapeCorner = true;     // a wide window: the stick rests in the lower left corner
    joystick->gameObject().AddComponent<StickHome>()->joystick = joystick;  // or in the corner the player chose
    // Kept at the bottom edge in any window shape; hidden once the player has driven.
    engine::Text* hint =
        UiKit::Caption(root, "Hint", "Drag to drive  (or WASD / arrows)", 40.0f, engine::Vector2(0.0f, 80.0f),
                       engine::Vector2(1000.0f, 60.0f), engine::Colors::white, engine::Vector2(0.5f, 0.0f));
    hint->gameObject().AddComponent<DrivingHint>()->joystick = joystick;
    auto* words = hint->gameObject().AddComponent<InputHint>();
    words->touchText = "Drag to drive";
    words->keysText = hint->text;
    BuildGameUi(scene, root, joystick);
    scene.Create("Frame Time")->AddComponent<engine::FrameTimeOverlay>();  // F3
    // The veil that dims the screen while a pinned car is put back on the road, over everything.
    engine::GameObject* fadeCanvas = engine::UiBuilder::Canvas(scene, "Screen Fade", 100);
    engine::RectTransform* veilRect = engine::UiBuilder::Stretch(fadeCanvas->transform(), "Veil");
    auto* veil = veilRect->gameObject().AddComponent<engine::Image>();
    veil->color = engine::Colors::Hex(0x0b0e14);
    veil->raycastTarget = false;
    UiKit::Declare(*veil, "the veil while a pinned car is put back", true);
    auto* fade = fadeCanvas->AddComponent<ScreenFade>();
    fade->veil = veil;
    fade->SetAlpha(0.0f);
    PauseCard::Build(scene);  // while the window has lost the focus
    if (engine::GameObject* playerCar = scene.FindObject("Player Car"))
        if (auto* rescue = playerCar->GetComponent<StuckRescue>())
            rescue->fade = [veilFade = engine::Ref<ScreenFade>(fade)](float darkness) {
                ScreenFade* f = veilFade.Get();
                if (f) f->SetAlpha(darkness);
                return f != nullptr;
            };
    // --autopilot: the bot drives the same stick along the roads to the racers and presses the buttons.
    // --bot newcomer: a bot pushes the same stick the way the pointer shows, as a first-time player.
    const engine::Application* app = engine::Application::Current();
    engine::GameObject* car = scene.FindObject("Player Car");
    // --bot human: the same hands on the road driver's way, and a press that now and then goes wrong.
    if (car && app && (app->options().newcomer || app->options().human)) {
        auto* bot = car->AddComponent<NewcomerBot>();
        bot->joystick = joystick;
        const auto& seed = app->options().seed;
        bot->seed = seed ? *seed : uint32_t(std::random_device{}());
        if (app->options().human) {
            auto* driver = car->AddComponent<RoadDriver>();
            driver->joystick = joystick;
            bot->driver = driver;
            bot->missChance = 0.1f;
        }
    } else if (car && app && app->options().autopilot) {
        auto* driver = car->AddComponent<RoadDriver>();
        driver->joystick = joystick;
        car->AddComponent<Autopilot>()->driver = driver;
    }
}

}  // namespace game
