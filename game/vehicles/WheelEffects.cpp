/*
 * Lays a wheel's skid marks by moving ready-made objects between parents. Each EmitTyreSmoke call
 * places the smoke and raises the event, but only the first call of a skid hangs a trail under the
 * wheel. EndSkidTrail passes that trail to the holder, which wheels share through DetachedTrails,
 * and lets the next call begin a new skid.
 */
#include "game/vehicles/WheelEffects.h"

#include <stdexcept>

#include "engine/render/ScreenWork.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelHit.h"
#include "engine/scene/SceneManager.h"
#include "game/vehicles/DetachedTrails.h"

namespace game {

// Only looks, where Holder() creates: null without an active scene, a DetachedTrails system or a
// holder.
engine::Transform* WheelEffects::DetachedHolder() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const DetachedTrails* trails = scene ? scene->FindSystem<DetachedTrails>() : nullptr;
    return trails ? trails->holder.Get() : nullptr;
}

engine::WheelCollider* WheelEffects::Wheel() {
    // Looked up on demand too, so smoke emitted before Start still finds the collider.
    if (!wheelCollider_) wheelCollider_ = GetComponent<engine::WheelCollider>();
    if (!wheelCollider_) throw std::runtime_error("WheelEffects : no WheelCollider on " + name());
    return wheelCollider_;
}

engine::Transform& WheelEffects::Holder() {
    engine::Ref<engine::Transform>& holder = scene().System<DetachedTrails>().holder;
    if (!holder) {
        holder = &scene().Create(kDetachedHolderName)->transform();
        holder->ReserveChildren(kRoomForTrails);
    }
    return *holder.Get();
}

void WheelEffects::Start() {
    Holder();
    wheelCollider_ = GetComponent<engine::WheelCollider>();
    if (engine::ScreenWork::done()) MakeSpare();
    // The skid's trail rides under the wheel: room for it now, not in the step the skid starts.
    transform().ReserveChildren(size_t(transform().childCount()) + 1);
}

void WheelEffects::MakeSpare() {
    // A spare already waiting is kept; replacing it would leave the old one inactive under the
    // holder.
    if (spareTrail_) return;
    engine::GameObject* spare = MakeTrail(&Holder());
    spare->SetActive(false);
    spareTrail_ = spare;
}

engine::Routine WheelEffects::ReplaceSpare() {
    co_await engine::Wait::NextFrame();
    MakeSpare();
}

void WheelEffects::OnDestroy() {
    // The spare hangs under the shared holder, not the wheel, so it has to be destroyed
    // separately.
    if (engine::GameObject* spare = spareTrail_.Get()) scene().Destroy(spare);
}

engine::GameObject* WheelEffects::MakeTrail(engine::Transform* parent) {
    return skidTrailPrefab ? scene().Instantiate(skidTrailPrefab, parent) : scene().Create("Skid Trail", parent);
}

void WheelEffects::EmitTyreSmoke() {
    engine::WheelCollider* wheel = Wheel();
    // Where the tyre touches the road; in the air, one radius below the mount.
    engine::Vector3 contact = transform().position() - transform().up() * wheel->radius;
    engine::WheelHit hit;
    if (wheel->GetGroundHit(hit)) contact = hit.point;
    const bool shown = engine::ScreenWork::done();
    if (skidParticles && shown) skidParticles->SetPosition(contact);
    ++smokeEmitted_;
    onTyreSmoke.Raise(contact);
    // The flag is set before the picture check, so a headless run also counts one skid, not one
    // per puff.
    if (skidding_) return;
    skidding_ = true;
    if (!shown) return;  // a trail is only seen: none is laid without a picture
    engine::GameObject* trail = spareTrail_.Get();
    // Emptied so that MakeSpare will build again and OnDestroy won't take the trail in use for a
    // spare.
    spareTrail_.Reset();
    if (trail) {
        trail->transform().SetParent(&transform(), false);
        trail->SetActive(true);
        StartRoutine(ReplaceSpare());  // the next one is built in the frame, not in this step
    } else {
        // Reached when a second skid starts before ReplaceSpare has run.
        trail = MakeTrail(&transform());
    }
    trail->transform().SetLocalPosition(transform().InverseTransformPoint(contact));
    trail->transform().SetLocalRotation(engine::Quat::identity);
    skidTrail_ = &trail->transform();
}

void WheelEffects::EndSkidTrail() {
    if (!skidding_) return;
    skidding_ = false;
    engine::Transform* trail = skidTrail_.Get();
    skidTrail_.Reset();
    // A skid begun without a picture has no trail to hand over.
    if (!trail) return;
    trail->SetParent(&Holder());
    scene().Destroy(&trail->gameObject(), kTrailLifetime);
}

}  // namespace game
