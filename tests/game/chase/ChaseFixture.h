#pragma once
// A small chase world on top of the racer world: the pursuit car with its controller, a
// joystick to drive it, and its view zone, built the way the game scene builds them.
#include <gtest/gtest.h>

#include "../racers/RacerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Joystick.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/RacerChaser.h"

namespace chase_testing {

using engine::Vector3;
using game::CarUserControl;
using game::RacerChaser;

class ChaseFixture : public racer_testing::RacerFixture {
protected:
    // The pursuit car at `at` facing +z, its visual model a child at rest, a view zone 3..45 m
    // ahead and a joystick that reads only what the test sets.
    CarUserControl* MakePlayer(const Vector3& at = Vector3(0.0f, 0.0f, -20.0f)) {
        engine::Scene::ConstructionScope scope(world.scene());
        const auto& settings = game::CarTemplates::Default().Get("player");
        engine::GameObject* car = game::CarBuilder::Build(world.scene(), settings, "Player Car",
                                                          Vector3(at.x, game::CarBuilder::RestHeight(settings), at.z));
        car->SetTag("Player");
        engine::GameObject* model = world.Create("Model", &car->transform());
        engine::GameObject* zone = world.Create("View Zone", &car->transform());
        zone->SetLayer(engine::LayerMask::DefineLayer("ViewZone"));
        zone->transform().SetLocalPosition(Vector3(0.0f, 1.0f, 24.0f));
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(14.0f, 4.0f, 42.0f));
        box->SetIsTrigger(true);
        chaser = zone->AddComponent<RacerChaser>();
        chaser->timeToChase = 2.0f;
        joystick = world.Create("Joystick")->AddComponent<engine::Joystick>();
        joystick->keyboardAndGamepad = false;
        player = car->AddComponent<CarUserControl>();
        player->chaser = chaser;
        player->joystick = joystick;
        player->model = &model->transform();
        return player;
    }

    // The collider the view zone recognises a racer by.
    static engine::Collider& BodyOf(game::RacerAI& racer) {
        return *racer.transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::Collider>();
    }

    CarUserControl* player = nullptr;
    RacerChaser* chaser = nullptr;
    engine::Joystick* joystick = nullptr;
};

}  // namespace chase_testing
