#include "game/effects/GameEffects.h"

#include "engine/scene/Scene.h"
#include "game/art/EffectsArt.h"

namespace game {

namespace {
using Attach = engine::ParticleSystem* (*)(engine::Scene&, engine::Transform*);

engine::Prefab EffectPrefab(const char* name, Attach attach) {
    return engine::Prefab(name, [name, attach](engine::Scene& scene) {
        engine::GameObject* root = scene.Create(name);
        attach(scene, &root->transform());
        return root;
    });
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
