#include "engine/ui/FrameTimeOverlay.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/scene/GameScene.h"

namespace game {

// The screen over the 3D view: the driving stick in the lower part of the screen with a hint of
// how to steer, and the HUD of the level.
void BuildHud(engine::Scene& scene) {
    engine::Scene::ConstructionScope scope(scene);
    engine::GameObject* canvas = engine::UiBuilder::Canvas(scene, "HUD");
    engine::Transform& root = canvas->transform();
    engine::Joystick* joystick =
        engine::UiBuilder::MakeJoystick(root, "Joystick", 620.0f, engine::Vector2(0.0f, 260.0f), 300.0f);
    engine::Text* hint = engine::UiBuilder::Label(root, "Hint", "Drag to drive  (or WASD / arrows)", 40.0f,
                                                  engine::Vector2(0.0f, -880.0f), engine::Vector2(1000.0f, 60.0f));
    hint->outline = true;
    hint->raycastTarget = false;
    BuildGameUi(scene, root, joystick);
    scene.Create("Frame Time")->AddComponent<engine::FrameTimeOverlay>();  // F3
}

}  // namespace game
