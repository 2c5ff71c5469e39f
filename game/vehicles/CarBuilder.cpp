/*
 * Turns a settings record into a ready car in a scene: a root with the rigid body, a box for the
 * hull and four wheels, each placed relative to the root. When the template drives, the drive
 * settings and the wheel arrays are handed to a CarController; RestHeight separately tells how
 * high to place the root.
 */
#include "game/vehicles/CarBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/WheelEffects.h"
#include "game/vehicles/WheelModel.h"

namespace game {

using engine::Vector3;

float CarBuilder::RestHeight(const CarSettings& s) {
    float perWheel = s.mass * 9.81f / 4.0f;
    // Each spring carries a quarter of the weight: 1000 kg is 2452.5 N per wheel, and a spring of
    // 35000 N/m gives way by about 0.07 m. A spring of zero or less counts as no compression,
    // which avoids dividing by zero.
    float compression = s.wheel.spring > 0.0f ? perWheel / s.wheel.spring : 0.0f;
    return -s.mountHeight + s.wheel.suspensionDistance + s.wheel.radius - compression;
}

engine::GameObject* CarBuilder::Build(engine::Scene& scene, const CarSettings& s, const std::string& name,
                                      const Vector3& position, const engine::Quaternion& rotation) {
    engine::Scene::ConstructionScope building(scene);
    int layer = engine::LayerMask::DefineLayer(s.layer);

    engine::GameObject* root = scene.Create(name);
    root->SetLayer(layer);
    root->transform().SetPositionAndRotation(position, rotation);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(s.mass);
    body->SetDrag(s.drag);
    body->SetAngularDrag(s.angularDrag);

    engine::GameObject* shell = scene.Create("Body", &root->transform());
    shell->SetLayer(layer);
    engine::GameObject* hull = scene.Create("Body Collider", &shell->transform());
    hull->SetLayer(layer);
    hull->transform().SetLocalPosition(s.bodyCenter);
    hull->AddComponent<engine::BoxCollider>()->SetSize(s.bodySize);

    // The order must match kWheelNames and the indices in CarController, which steers 0 and 1 and
    // handbrakes 2 and 3.
    const Vector3 mounts[4] = {{-s.halfTrack, s.mountHeight, s.frontAxle},
                               {s.halfTrack, s.mountHeight, s.frontAxle},
                               {-s.halfTrack, s.mountHeight, s.rearAxle},
                               {s.halfTrack, s.mountHeight, s.rearAxle}};
    std::array<engine::WheelCollider*, 4> wheels{};
    std::array<WheelEffects*, 4> effects{};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* w = scene.Create(kWheelNames[i], &root->transform());
        w->SetLayer(layer);
        w->transform().SetLocalPosition(mounts[i]);
        auto* wc = w->AddComponent<engine::WheelCollider>();
        s.wheel.ApplyTo(*wc);
        engine::GameObject* model = scene.Create("Wheel Model", &w->transform());
        model->SetLayer(layer);
        model->AddComponent<WheelModel>()->wheel = wc;
        auto* fx = w->AddComponent<WheelEffects>();
        wheels[size_t(i)] = wc;
        effects[size_t(i)] = fx;
    }

    if (s.drive) {
        auto* car = root->AddComponent<CarController>();
        // Assigns only the DriveSettings part of the template; the rest of the controller is
        // untouched.
        static_cast<DriveSettings&>(*car) = s;
        car->m_WheelColliders = wheels;
        car->m_WheelEffects = effects;
    } else {
        // A driving car gets its centre of mass from CarController::Start instead.
        body->SetCenterOfMass(s.m_CentreOfMassOffset);
    }
    return root;
}

}  // namespace game
