/*
 * Simulates puffs on the CPU and submits each one as its own instance of a shared octagon mesh.
 * Play starts a cycle, Update turns elapsed time into calls to Emit, then ages, moves and drops
 * particles, and Submit derives size and colour from age alone. Positions are in world space, so
 * living particles do not follow the object when it moves.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ScreenWork.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Effects draw from their own sequence so that smoke and sparks never shift the game's random
// numbers (the racers' choices stay the same with or without a window).
float EffectRandom() {
    // An xorshift step: it maps non-zero states only to non-zero ones, so the seed must not be 0
    // or the sequence would stay at 0. The low 24 bits fit a float exactly, and the result
    // includes both 0 and 1.
    static uint32_t state = 0x9e3779b9u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state & 0xffffffu) / float(0xffffffu);
}
}  // namespace

const MeshPtr& ParticleSystem::PuffMesh() {
    static MeshPtr puff = [] {
        auto mesh = std::make_shared<Mesh>("Puff");
        const int n = 8;
        Vector3 normal(0, 0, -1);
        for (int i = 0; i < n; ++i) {
            float a0 = 6.2831853f * float(i) / float(n), a1 = 6.2831853f * float(i + 1) / float(n);
            mesh->vertices.push_back({Vector3(0.0f), normal, Vector4(1.0f)});
            // The later angle comes before the earlier one, so the triangle winds
            // counter-clockwise seen from -z, in agreement with the normal.
            mesh->vertices.push_back(
                {Vector3(std::cos(a1) * 0.5f, std::sin(a1) * 0.5f, 0), normal, Vector4(1, 1, 1, 0.15f)});
            mesh->vertices.push_back(
                {Vector3(std::cos(a0) * 0.5f, std::sin(a0) * 0.5f, 0), normal, Vector4(1, 1, 1, 0.15f)});
        }
        mesh->MarkChanged();
        return mesh;
    }();
    return puff;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
    // The burst belongs to the start of a cycle; a looping system repeats it from Update.
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (!ScreenWork::done()) return;  // nothing to see: the cycle runs on without particles
    Vector3 origin = transform().position();
    Quaternion rot = transform().rotation();
    float spread = glm::radians(std::fmin(spreadAngle, 180.0f));
    // Room for the whole system at its first puff, not a growth at every few puffs after.
    if (count > 0 && particles_.capacity() < size_t(maxParticles))
        particles_.reserve(size_t(std::max(maxParticles, 0)));
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // A direction within the cone around local up.
        float cosMax = std::cos(spread);
        // Drawing the height evenly between cosMax and 1 spreads directions evenly over the cone's
        // cap instead of crowding them at the axis. At 180 degrees cosMax is -1, so z covers -1 to
        // 1, the whole sphere.
        float z = 1.0f - EffectRandom() * (1.0f - cosMax);
        float phi = EffectRandom() * 6.2831853f;
        // Rounding may push z * z just past 1; the clamp keeps the root from becoming NaN.
        float s = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
        Vector3 dir = rot * Vector3(s * std::cos(phi), z, s * std::sin(phi));
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed;
        p.lifetime = startLifetime * (1.0f - lifetimeJitter * EffectRandom());
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    if (playing_) {
        cycleTime_ += dt;
        if (rateOverTime > 0.0f) {
            // Carries the fraction of a particle over to the next frame: 24 per second at 0.0625 s
            // gives 1.5, so one is emitted and 0.5 kept, and the next frame emits two.
            emitCarry_ += rateOverTime * dt;
            int n = int(emitCarry_);
            emitCarry_ -= float(n);
            if (n > 0) Emit(n);
        }
        if (cycleTime_ >= duration) {
            if (loop) {
                cycleTime_ = 0.0f;
                if (burstCount > 0) Emit(burstCount);
            } else {
                playing_ = false;
            }
        }
    }
    // Survivors are copied down over the dead in one pass, keeping their order. Particles emitted
    // above are aged and moved by this frame's step too.
    size_t kept = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= gravity * dt;
        // The clamp stops a long step from reversing the motion: drag 30 over 0.05 s would give a
        // factor of -0.5.
        if (drag > 0.0f) p.velocity *= std::fmax(0.0f, 1.0f - drag * dt);
        p.position += p.velocity * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
    if (deactivateWhenDone && !playing_ && particles_.empty()) gameObject().SetActive(false);
}

void ParticleSystem::Submit(RenderCollector& out) {
    if (particles_.empty()) return;
    // One rotation serves every puff, so all lie parallel to the image plane.
    Matrix4 facing = glm::mat4_cast(out.frame().cameraRotation);
    for (const Particle& p : particles_) {
        float k = p.age / p.lifetime;
        float size = startSize + (endSize - startSize) * k;
        Bounds b(p.position, Vector3(size));
        if (!out.Visible(b)) continue;
        Matrix4 m = glm::translate(Matrix4(1.0f), p.position) * facing * glm::scale(Matrix4(1.0f), Vector3(size));
        Vector4 c = startColor + (endColor - startColor) * k;
        out.Add(PuffMesh(), material, m, c * color);
    }
}

}  // namespace engine
