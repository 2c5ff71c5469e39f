#include "engine/physics/WheelCollider.h"
#include "game/art/CarArt.h"
#include "game/art/EffectsArt.h"
#include "game/art/PropArt.h"
#include "game/racers/RacerAI.h"
#include "game/scene/GameScene.h"
#include "game/vehicles/WheelEffects.h"
#include "game/vehicles/WheelModel.h"
#include "game/vehicles/WheelSettings.h"

namespace game {

namespace {
void AttachEffect(engine::Scene& scene, engine::GameObject* holder,
                  engine::ParticleSystem* (*attach)(engine::Scene&, engine::Transform*)) {
    if (holder) attach(scene, &holder->transform());
}
}  // namespace

// What the cars look like: a tyre on every wheel, skid marks and tyre smoke, the racers' wreck
// and hit effects, and the cones they drop. Bodies come with each car (the racers' from their model rotation).
void BuildCarArt(engine::Scene& scene) {
    engine::Scene::ConstructionScope scope(scene);
    for (WheelModel* model : scene.FindAll<WheelModel>(true))
        CarArt::AttachWheel(scene, &model->transform(), model->wheel ? model->wheel->radius : WheelSettings{}.radius);

    // Skidding wheels leave marks on the road and puff smoke where the tyre touches it.
    for (WheelEffects* wheel : scene.FindAll<WheelEffects>(true)) {
        wheel->skidTrailPrefab = EffectsArt::SkidTrailPrefab();
        engine::Ref<engine::ParticleSystem> smoke(EffectsArt::AttachTyreSmoke(scene, &wheel->transform()));
        wheel->skidParticles = &smoke->transform();
        wheel->onTyreSmoke.Add([smoke](const engine::Vector3&) {
            if (smoke) smoke->Emit(1);
        });
    }

    for (RacerAI* racer : scene.FindAll<RacerAI>(true)) {
        AttachEffect(scene, racer->explosion, EffectsArt::AttachExplosion);
        AttachEffect(scene, racer->fireParticles, EffectsArt::AttachFire);
        AttachEffect(scene, racer->hitParticles, EffectsArt::AttachHitSparks);
    }
}

}  // namespace game
