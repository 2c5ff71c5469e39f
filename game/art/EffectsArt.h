#pragma once
// Particle looks and trail templates: tyre smoke and skid marks for the wheels, hit sparks,
// the wreck's explosion and fire, the chase's speed lines, the garage's confetti.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace game {

class EffectsArt {
public:
    // A wheel's smoke: emits one puff per call of Emit(1); follows nothing (moved to the contact point).
    static engine::ParticleSystem* AttachTyreSmoke(engine::Scene& scene, engine::Transform* parent);
    // The skid-trail template copied under a wheel while it slides.
    static engine::Prefab SkidTrailPrefab();
    static engine::ParticleSystem* AttachHitSparks(engine::Scene& scene, engine::Transform* parent);
    static engine::ParticleSystem* AttachExplosion(engine::Scene& scene, engine::Transform* parent);
    static engine::ParticleSystem* AttachFire(engine::Scene& scene, engine::Transform* parent);
    static engine::ParticleSystem* AttachSpeedLines(engine::Scene& scene, engine::Transform* parent);
    static engine::ParticleSystem* AttachConfetti(engine::Scene& scene, engine::Transform* parent);
};

}  // namespace game
