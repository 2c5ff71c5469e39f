/*
 * Builds on the racer fixture to give guidance tests a small scene whose parts they can place
 * exactly. SetUp makes the player and the camera first, because Pointer() hands both to the
 * manager it creates. Pointer() and Arrow() are called by the tests that need them, while Racers()
 * supplies the targets and stops physics from moving them. The objects are shared through the
 * protected members, and Holder() works only after Pointer() has filled in the icon.
 */
#pragma once
// Racers as the game builds them, a camera, and the pointer and the arrow wired the way the
// scene wires them; the player is a bare object placed by the test.
#include "../racers/RacerFixture.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/guidance/PathToNearestRacer.h"
#include "game/guidance/PointerIcon.h"
#include "game/guidance/PointerManager.h"

namespace guidance_testing {

using namespace racer_testing;

class GuidanceFixture : public RacerFixture {
protected:
    void SetUp() override {
        RacerFixture::SetUp();
        engine::Scene::ConstructionScope scope(world.scene());
        player = world.Create("Player Car");
        auto* cameraObject = world.Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        // Behind and above the player, looking along +z.
        camera->transform().SetPositionAndRotation(Vector3(0.0f, 5.0f, -10.0f), engine::Quat::identity);
    }

    // Icon and label are siblings under one holder, so switching the holder shows or hides both
    // together. The references are assigned directly, while the construction scope is still open.
    game::PointerManager* Pointer() {
        engine::Scene::ConstructionScope scope(world.scene());
        engine::GameObject* canvas = engine::UiBuilder::Canvas(world.scene(), "HUD");
        engine::RectTransform* holder = engine::UiBuilder::Rect(canvas->transform(), "Racer Pointer",
                                                                engine::Vector2(0.0f), engine::Vector2(100.0f));
        engine::Image* image = engine::UiBuilder::Panel(holder->transform(), "Pointer Icon", engine::Vector2(0.0f),
                                                        engine::Vector2(100.0f), engine::Colors::white);
        icon = image->gameObject().AddComponent<game::PointerIcon>();
        icon->_image = image;
        engine::Text* label = engine::UiBuilder::Label(holder->transform(), "Distance", "", 40.0f,
                                                       engine::Vector2(0.0f), engine::Vector2(200.0f, 60.0f));
        auto* pointer = world.Create("Pointer Manager")->AddComponent<game::PointerManager>();
        // Inset in pixels from the screen edge: the edge tests expect x = 70 on the left and
        // height - 70 at the top.
        pointer->screenOffset = engine::Vector2(70.0f, -70.0f);
        pointer->_pointerIcon = icon;
        pointer->distanceText = label;
        pointer->_playerTransform = &player->transform();
        pointer->_camera = camera;
        return pointer;
    }
    // Reached through the icon's parent, so it dereferences null if Pointer() has not run yet.
    engine::GameObject* Holder() const { return &icon->transform().parent()->gameObject(); }

    game::PathToNearestRacer* Arrow(const Vector3& at) {
        engine::Scene::ConstructionScope scope(world.scene());
        auto* pivot = world.Create("Direction Arrow");
        pivot->transform().SetPosition(at);
        // The child is created before the component is added, so it is already in place under the
        // pivot.
        world.Create("Arrow Visual", &pivot->transform());
        return pivot->AddComponent<game::PathToNearestRacer>();
    }

    // Racers standing where the test puts them (after their start has placed them once).
    std::vector<RacerAI*> Racers(int count) {
        std::vector<RacerAI*> out;
        for (int i = 0; i < count; ++i) out.push_back(MakeRacer(AreaType::Town, "Racer " + std::to_string(i)));
        world.Frame();
        // Kinematic bodies ignore gravity and forces, so a position set by a test holds while
        // frames run. This comes after the frame above, which lets each racer's start do its
        // placing first.
        for (RacerAI* r : out) r->rb->SetIsKinematic(true);
        return out;
    }

    engine::GameObject* player = nullptr;
    engine::Camera* camera = nullptr;
    game::PointerIcon* icon = nullptr;
};

}  // namespace guidance_testing
