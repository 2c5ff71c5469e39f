#pragma once
// Small scenes for the physics tests: a ground slab, boxes and a clock of whole fixed steps.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"

namespace physics_test {

class PhysicsFixture {
public:
    engine::Scene& scene() { return world.scene(); }

    // Frames of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(engine::Time::fixedDeltaTime());
    }

    // A static slab whose top is at y = 0.
    engine::GameObject* Ground(float size = 100.0f) {
        engine::GameObject* g = scene().Create("Ground");
        g->transform().SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
        g->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(size, 1.0f, size));
        return g;
    }

    engine::GameObject* StaticBox(const std::string& name, const engine::Vector3& at,
                                  const engine::Vector3& size = engine::Vector3(1.0f)) {
        engine::GameObject* g = scene().Create(name);
        g->transform().SetPosition(at);
        g->AddComponent<engine::BoxCollider>()->SetSize(size);
        return g;
    }

    engine::Rigidbody* DynamicBox(const std::string& name, const engine::Vector3& at, float mass = 1.0f,
                                  const engine::Vector3& size = engine::Vector3(1.0f)) {
        engine::Scene::ConstructionScope building(scene());
        engine::GameObject* g = StaticBox(name, at, size);
        auto* rb = g->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }

    testing_support::TestWorld world;
};

}  // namespace physics_test
