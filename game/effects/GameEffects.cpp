#include "game/effects/GameEffects.h"

#include "engine/scene/Scene.h"
#include "game/art/EffectsArt.h"

namespace game {

namespace {
using Attach = engine::ParticleSystem* (*)(engine::Scene&, engine::Transform*);

// The particle system is the copy's root, so an effect that switches itself off when its
// particles are gone leaves its copy inactive, ready to play again on its next turn.
engine::Prefab EffectPrefab(const char* name, Attach attach) {
    return engine::Prefab(name, [attach](engine::Scene& scene) { return &attach(scene, nullptr)->gameObject(); });
}
}  // namespace

std::shared_ptr<VFXData> GameEffects::Table() {
    auto table = std::make_shared<VFXData>();
    table->Entries = {
        {"Hit Sparks", EffectPrefab("Hit Sparks", EffectsArt::AttachHitSparks), 6},
        {"Explosion", EffectPrefab("Explosion", EffectsArt::AttachExplosion), 4},
        {"Confetti", EffectPrefab("Confetti", EffectsArt::AttachConfetti), 2},
    };
    return table;
}

}  // namespace game
