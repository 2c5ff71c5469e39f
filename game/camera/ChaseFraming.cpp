#include "game/camera/ChaseFraming.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/camera/CarSightKeeper.h"
#include "game/camera/HitWindowArea.h"
#include "game/vehicles/CarUserControl.h"
#include "game/vehicles/ChaseTarget.h"
#include "game/vehicles/RacerChaser.h"

namespace game {

namespace Mathf = engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void ChaseFraming::Start() {
    rig_ = GetComponent<engine::VirtualCamera>();
    keeper_ = GetComponent<CarSightKeeper>();
    if (rig_) restFov_ = rig_->lens.fieldOfView;
    chase_ = {RacerChaser::OnChaseStarted.Connect(this, &ChaseFraming::OnChaseStarted),
              RacerChaser::OnChaseEnded.Connect(this, &ChaseFraming::OnChaseEnded)};
}

void ChaseFraming::OnDestroy() {
    for (engine::Connection& subscription : chase_) subscription.Disconnect();
}

ChaseTarget* ChaseFraming::ChasedRacer() const {
    engine::Transform* car = rig_ ? rig_->Follow() : nullptr;
    CarUserControl* control = car ? car->gameObject().GetComponent<CarUserControl>() : nullptr;
    return control ? control->racerTarget.Get() : nullptr;
}

void ChaseFraming::OnChaseStarted() {
    chasing_ = true;
    holdUntil_ = -1.0f;
    racer_ = ChasedRacer();
}

void ChaseFraming::OnChaseEnded() {
    chasing_ = false;
    // A wreck stays in the picture a moment; a racer that got away is let go at once.
    ChaseTarget* racer = racer_.Get();
    holdUntil_ = racer && racer->Wrecked() ? engine::Time::time() + holdAfterWreck : -1.0f;
}

bool ChaseFraming::Active() const {
    ChaseTarget* racer = racer_.Get();
    if (!racer || !racer->gameObject().activeInHierarchy()) return false;
    return chasing_ || engine::Time::time() < holdUntil_;
}

ChaseFraming::Aim ChaseFraming::Solve(const Vector3& eye, const Vector3& racer, const Vector3& player, float aspect,
                                      float racerY, float playerMinY, float playerMaxY, float minFieldOfView,
                                      float yawHint) const {
    const float side = 0.5f - sideMargin;
    // The view turned to `yaw`, pitched so that the racer lands at racerY exactly, with the lens
    // `fov`: whether the racer (and, when asked, the player's car) stand inside the band.
    auto place = [&](float yaw, float fov, bool withPlayer, Aim& out) {
        const float t = std::tan(fov * 0.5f * Mathf::Deg2Rad);
        const Vector3 toRacer = engine::Quat::Inverse(engine::Quat::Euler(0.0f, yaw, 0.0f)) * (racer - eye);
        const float elevation = std::atan2(toRacer.y, std::max(0.01f, toRacer.z));
        const float pitch = (std::atan((racerY - 0.5f) * 2.0f * t) - elevation) * Mathf::Rad2Deg;
        out.yaw = yaw;
        out.pitch = Mathf::Clamp(pitch, -10.0f, 85.0f);
        out.fieldOfView = fov;
        const Quaternion toView = engine::Quat::Inverse(engine::Quat::Euler(out.pitch, out.yaw, 0.0f));
        auto inside = [&](const Vector3& point, float minY, float maxY) {
            const Vector3 c = toView * (point - eye);
            if (c.z < 0.5f) return false;
            const float x = c.x / (c.z * 2.0f * t * aspect), y = 0.5f + c.y / (c.z * 2.0f * t);
            return std::fabs(x) <= side && y >= minY && y <= maxY;
        };
        return inside(racer, 0.0f, 1.0f) && (!withPlayer || inside(player, playerMinY, playerMaxY));
    };
    auto yawTo = [&](const Vector3& point) {
        Vector3 flat = point - eye;
        flat.y = 0.0f;
        return glm::length(flat) > 0.5f ? std::atan2(flat.x, flat.z) * Mathf::Rad2Deg : yawHint;
    };
    const float maxFov = std::max(minFieldOfView, maxFieldOfView);
    Aim out;
    // Turned towards a point between the cars, nearer the racer, with the narrowest lens that
    // shows both.
    const float between = yawTo(player + (racer - player) * aimShare);
    if (place(between, minFieldOfView, true, out)) return out;
    if (place(between, maxFov, true, out)) {
        float lo = minFieldOfView, hi = maxFov;
        for (int i = 0; i < 10; ++i) {
            const float mid = 0.5f * (lo + hi);
            Aim probe;
            (place(between, mid, true, probe) ? hi : lo) = mid;
        }
        place(between, hi, true, out);
        return out;
    }
    // Both do not fit (the racer passing close by the camera): the racer comes first.
    place(yawTo(racer), maxFov, false, out);
    return out;
}

void ChaseFraming::LateUpdate() {
    engine::Transform* car = rig_ ? rig_->Follow() : nullptr;
    engine::Camera* camera = rig_ ? rig_->OutputCamera() : nullptr;
    if (!car || !camera || &camera->gameObject() == &gameObject()) return;
    const float dt = engine::Time::deltaTime();
    ChaseTarget* racer = racer_.Get();
    const bool active = Active();
    if (active) lastRacer_ = racer->transform().position() + centreOffset;
    weight_ = Mathf::MoveTowards(weight_, active ? 1.0f : 0.0f, blendSeconds > 0.0f ? dt / blendSeconds : 1.0f);
    if (keeper_) keeper_->KeepInSight(active ? &racer->transform() : nullptr);
    if (weight_ <= 0.0f) {
        settled_ = false;
        // Back on the usual follow; the view may still be turning to it.
        if (hasLook_) {
            const Quaternion rigRot = transform().rotation();
            const Quaternion shake = engine::Quat::Inverse(rigRot) * camera->transform().rotation();
            look_ = engine::Quat::RotateTowards(look_, rigRot, maxTurnRate * dt);
            hasLook_ = std::fabs(glm::dot(look_, rigRot)) < 0.9999999f;
            if (hasLook_) camera->transform().SetRotation(look_ * shake);
        }
        return;
    }

    const engine::Transform& rig = transform();
    const Vector3 player = car->position() + centreOffset;
    if (!settled_) {
        // From where the usual view stands, so blending in starts without a jump.
        heading_ = engine::Quat::EulerAngles(rig.rotation()).y;
        eye_ = rig.position();
        look_ = rig.rotation();
        hasLook_ = true;
    }
    // Behind the player's car along the chase: the heading swings round damped and no faster
    // than maxYawRate; it holds while the cars are on top of each other (a dash).
    Vector3 flat = lastRacer_ - player;
    flat.y = 0.0f;
    if (active && glm::length(flat) > 3.0f) {
        const float want = std::atan2(flat.x, flat.z) * Mathf::Rad2Deg;
        const float k = headingSeconds > 0.0f ? 1.0f - std::exp(-dt / headingSeconds) : 1.0f;
        const float step = Mathf::DeltaAngle(heading_, want) * k;
        heading_ = Mathf::Repeat(heading_ + Mathf::Clamp(step, -maxYawRate * dt, maxYawRate * dt), 360.0f);
    }
    const Vector3 wantEye =
        car->position() + engine::Quat::Euler(0.0f, heading_, 0.0f) * Vector3(0.0f, height, -distance);
    const float follow = rig_->damping <= 0.0f ? 1.0f : 1.0f - std::exp(-dt * 3.0f / rig_->damping);
    eye_ += (wantEye - eye_) * follow;

    // The free band: above the hit window (with a margin), under the HUD's top row.
    const float screenH = float(std::max(1, camera->pixelHeight()));
    engine::UiRect panel;
    float bottom = (HitWindowArea::ScreenRect(panel) ? panel.max().y / screenH : 0.0f) + panelMargin;
    const float top = 1.0f - topMargin;
    bottom = std::min(bottom, top - 0.15f);
    const float racerY = bottom + racerHeight * (top - bottom);
    const Aim want = Solve(eye_, lastRacer_, player, camera->aspect(), racerY, bottom + 0.03f, top, restFov_,
                           settled_ ? aim_.yaw : heading_);
    if (!settled_) {
        aim_ = want;
    } else {
        const float k = aimSeconds > 0.0f ? 1.0f - std::exp(-dt / aimSeconds) : 1.0f;
        aim_.yaw = Mathf::LerpAngle(aim_.yaw, want.yaw, k);
        aim_.pitch = Mathf::Lerp(aim_.pitch, want.pitch, k);
        aim_.fieldOfView = Mathf::Lerp(aim_.fieldOfView, want.fieldOfView, k);
    }
    settled_ = true;

    // Laid over the rig's pose, keeping its shake and the hit zoom's punch. The aim eases in ahead
    // of the position, so the racer is in the picture early in the blend.
    const float s = Mathf::SmoothStep(0.0f, 1.0f, weight_);
    const float turn = 1.0f - (1.0f - weight_) * (1.0f - weight_) * (1.0f - weight_);
    const Quaternion rigRot = rig.rotation();
    const Quaternion shake = engine::Quat::Inverse(rigRot) * camera->transform().rotation();
    const Quaternion chaseRot = engine::Quat::Euler(aim_.pitch, aim_.yaw, 0.0f);
    // However far the aim has to go, the view turns no faster than maxTurnRate.
    look_ = engine::Quat::RotateTowards(look_, engine::Quat::Slerp(rigRot, chaseRot, turn), maxTurnRate * dt);
    hasLook_ = true;
    camera->transform().SetPositionAndRotation(
        engine::Vec3::Lerp(rig.position(), eye_, s) + rig_->noisePositionOffset(), look_ * shake);
    const float punch = rig_->lens.fieldOfView - restFov_;
    camera->fieldOfView = Mathf::Lerp(rig_->lens.fieldOfView, aim_.fieldOfView + punch, turn);
}

}  // namespace game
