#pragma once
// Camera-facing particles simulated on the CPU in world space: emitted in bursts or at a rate
// while playing, they fly out from the object within a cone, fall under gravity, grow or
// shrink, and fade from the start colour to the end colour over their life.
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    ParticleSystem() { material = Material::Transparent(); }

    // Settings (set before or while playing).
    float duration = 1.0f;  // s of emission per cycle
    bool loop = false;      // emit again after each cycle
    bool playOnAwake = false;     // play each time the object becomes active
    float startLifetime = 1.0f;   // s
    float lifetimeJitter = 0.3f;  // share of the lifetime drawn at random
    float startSpeed = 2.0f;      // m/s
    float spreadAngle = 25.0f;    // degrees around the object's up axis (180: every way)
    float startSize = 0.5f;       // m
    float endSize = 1.0f;         // m at the end of life
    Vector4 startColor{1.0f};
    Vector4 endColor{1, 1, 1, 0};
    float gravity = 0.0f;       // m/s^2 pulled down (negative rises)
    float drag = 0.0f;          // 1/s
    float rateOverTime = 0.0f;  // particles per second while playing
    int burstCount = 0;         // particles emitted at once on Play
    int maxParticles = 200;
    bool deactivateWhenDone = false;  // switch the object off once it has played and emptied

    void Play();
    // Stops emitting; living particles finish unless `clear`.
    void Stop(bool clear = false);
    void Emit(int count);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return int(particles_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Submit(RenderCollector& out) override;

    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    // The shared puff: an octagon facing -z, opaque in the middle and clear at the rim.
    static const MeshPtr& PuffMesh();

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
};

}  // namespace engine
