#pragma once
// A flat ground with one car from a template, driven by hand one fixed step at a time.
#include <functional>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/vehicles/CarBuilder.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/CarTemplates.h"
#include "support/TestWorld.h"

namespace carchase_test {

// Calls the inputs every fixed step, as a car's owner does.
class InputDriver : public engine::Component {
public:
    std::function<void(game::CarController&)> drive;
    void FixedUpdate() override {
        if (drive) drive(*GetComponent<game::CarController>());
    }
};

class CarTestGround {
public:
    explicit CarTestGround(const std::string& templateName = "player",
                           std::function<void(game::CarSettings&)> tweak = nullptr) {
        settings = game::CarTemplates::Default().Get(templateName);
        if (tweak) tweak(settings);
        engine::Scene& scene = world.scene();
        ground = scene.Create("Ground");
        ground->transform().SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(2000.0f, 1.0f, 2000.0f));
        root = game::CarBuilder::Build(scene, settings, "Test Car",
                                       engine::Vector3(0.0f, game::CarBuilder::RestHeight(settings), 0.0f));
        car = root->GetComponent<game::CarController>();
        body = root->GetComponent<engine::Rigidbody>();
        driver = root->AddComponent<InputDriver>();
        Steps(25);  // Start, then half a second to settle on the springs
    }

    // Runs whole fixed steps (frames of exactly one step each).
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(engine::Time::fixedDeltaTime());
    }
    void Drive(std::function<void(game::CarController&)> f) { driver->drive = std::move(f); }
    float SpeedMph() const { return car->CurrentSpeed(); }
    engine::WheelCollider& Wheel(int i) const { return *car->m_WheelColliders[size_t(i)]; }

    testing_support::TestWorld world;
    game::CarSettings settings;
    engine::GameObject* ground = nullptr;
    engine::GameObject* root = nullptr;
    game::CarController* car = nullptr;
    engine::Rigidbody* body = nullptr;
    InputDriver* driver = nullptr;
};

}  // namespace carchase_test
