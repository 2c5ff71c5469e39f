/*
 * Builds particle effects and a skid trail by writing numbers into engine components. Each attach
 * call makes a child object through Make, fills in the look and hands the component back, so the
 * caller can emit from it or activate it. Settings that a method leaves alone keep the component's
 * defaults. Every particle effect ends on a colour with zero alpha, so its particles fade out
 * instead of popping away.
 */
#include "game/art/EffectsArt.h"

#include "engine/render/TrailRenderer.h"
#include "game/art/Palette.h"

namespace game {

using engine::ParticleSystem;
using Palette::Rgb;

namespace {
ParticleSystem* Make(engine::Scene& scene, engine::Transform* parent, const char* name) {
    engine::GameObject* go = scene.Create(name, parent);
    return go->AddComponent<ParticleSystem>();
}
}  // namespace

ParticleSystem* EffectsArt::AttachTyreSmoke(engine::Scene& scene, engine::Transform* parent) {
    ParticleSystem* p = Make(scene, parent, "Tyre Smoke");
    p->startLifetime = 1.4f;
    p->startSpeed = 0.8f;
    p->spreadAngle = 60.0f;
    p->startSize = 0.5f;
    p->endSize = 2.2f;
    p->startColor = Rgb(0xe6e6e6, 0.55f);
    p->endColor = Rgb(0xf4f4f4, 0.0f);
    p->gravity = -0.6f;
    p->drag = 1.2f;
    // Caps the puffs alive at once: with a life of 1.4 s the cap is reached at about 85 puffs a
    // second (120 / 1.4).
    p->maxParticles = 120;
    return p;
}

engine::Prefab EffectsArt::SkidTrailPrefab() {
    // Being static, the template is set up once, on the first call. The lambda makes the trail
    // object in whichever scene it is given, so it must not hold on to anything from one scene.
    static engine::Prefab prefab("Skid Trail", [](engine::Scene& scene) {
        engine::GameObject* go = scene.Create("Skid Trail");
        auto* t = go->AddComponent<engine::TrailRenderer>();
        t->time = 10.0f;
        t->width = 0.28f;
        // A new point needs 0.25 m of travel, so a wheel sliding at 20 m/s adds about 80 points a
        // second, or some 800 over the 10 s that they last.
        t->minVertexDistance = 0.25f;
        return go;
    });
    return prefab;
}

ParticleSystem* EffectsArt::AttachHitSparks(engine::Scene& scene, engine::Transform* parent) {
    ParticleSystem* p = Make(scene, parent, "Hit Sparks");
    p->duration = 0.3f;
    p->burstCount = 40;
    p->startLifetime = 0.5f;
    p->startSpeed = 9.0f;
    p->spreadAngle = 80.0f;
    p->startSize = 0.22f;
    p->endSize = 0.05f;
    p->startColor = Rgb(0xffe27a);
    p->endColor = Rgb(0xff7a1a, 0.0f);
    p->gravity = 12.0f;
    p->playOnAwake = true;  // plays each time the hit activates it, then switches itself off
    p->deactivateWhenDone = true;
    return p;
}

ParticleSystem* EffectsArt::AttachExplosion(engine::Scene& scene, engine::Transform* parent) {
    ParticleSystem* p = Make(scene, parent, "Explosion");
    p->duration = 0.4f;
    p->burstCount = 60;
    p->startLifetime = 0.9f;
    p->startSpeed = 7.0f;
    p->spreadAngle = 180.0f;
    p->startSize = 1.2f;
    p->endSize = 2.8f;
    p->startColor = Rgb(0xffc23a);
    p->endColor = Rgb(0x6a3a2a, 0.0f);
    p->gravity = -1.0f;
    p->drag = 2.5f;
    // Works together with deactivateWhenDone, as for the hit sparks: the object is switched off
    // after its burst, and activating it again replays it.
    p->playOnAwake = true;
    p->deactivateWhenDone = true;
    return p;
}

ParticleSystem* EffectsArt::AttachFire(engine::Scene& scene, engine::Transform* parent) {
    ParticleSystem* p = Make(scene, parent, "Fire");
    p->loop = true;
    // 30 particles a second, each living 0.8 s, keep about 24 in the air.
    p->rateOverTime = 30.0f;
    p->startLifetime = 0.8f;
    p->startSpeed = 2.5f;
    p->spreadAngle = 15.0f;
    p->startSize = 0.9f;
    p->endSize = 0.2f;
    p->startColor = Rgb(0xff8a1a, 0.9f);
    p->endColor = Rgb(0x5a5a5a, 0.0f);
    p->gravity = -1.5f;
    p->playOnAwake = true;
    return p;
}

ParticleSystem* EffectsArt::AttachSpeedLines(engine::Scene& scene, engine::Transform* parent) {
    ParticleSystem* p = Make(scene, parent, "Speed Lines");
    p->loop = true;
    p->rateOverTime = 40.0f;
    p->startLifetime = 0.35f;
    p->startSpeed = 30.0f;
    p->spreadAngle = 12.0f;
    p->startSize = 0.12f;
    p->endSize = 0.06f;
    p->startColor = Rgb(0xffffff, 0.7f);
    p->endColor = Rgb(0xffffff, 0.0f);
    p->playOnAwake = true;
    return p;
}

// A single burst like the explosion, but playOnAwake and deactivateWhenDone are left at the
// component's defaults.
ParticleSystem* EffectsArt::AttachConfetti(engine::Scene& scene, engine::Transform* parent) {
    ParticleSystem* p = Make(scene, parent, "Confetti");
    p->duration = 0.2f;
    p->burstCount = 80;
    p->startLifetime = 2.0f;
    p->startSpeed = 8.0f;
    p->spreadAngle = 40.0f;
    p->startSize = 0.25f;
    p->endSize = 0.2f;
    p->startColor = Rgb(0xff4fa0);
    p->endColor = Rgb(0x4fd0ff, 0.0f);
    p->gravity = 6.0f;
    p->drag = 1.0f;
    return p;
}

}  // namespace game
