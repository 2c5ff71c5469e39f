#include "game/vehicles/WheelEffects.h"

#include <stdexcept>

#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelHit.h"

namespace game {

engine::Transform* WheelEffects::DetachedHolder() {
    return detachedHolder_.Get();
}

engine::WheelCollider* WheelEffects::Wheel() {
    if (!wheelCollider_) wheelCollider_ = GetComponent<engine::WheelCollider>();
    if (!wheelCollider_) throw std::runtime_error("WheelEffects : no WheelCollider on " + name());
    return wheelCollider_;
}

void WheelEffects::Start() {
    if (!detachedHolder_) detachedHolder_ = &scene().Create(kDetachedHolderName)->transform();
    wheelCollider_ = GetComponent<engine::WheelCollider>();
}

void WheelEffects::EmitTyreSmoke() {
    engine::WheelCollider* wheel = Wheel();
    // Where the tyre touches the road; in the air, one radius below the mount.
    engine::Vector3 contact = transform().position() - transform().up() * wheel->radius;
    engine::WheelHit hit;
    if (wheel->GetGroundHit(hit)) contact = hit.point;
    if (skidParticles) skidParticles->SetPosition(contact);
    ++smokeEmitted_;
    OnTyreSmoke.Raise(contact);
    if (skidding_) return;
    engine::GameObject* trail = skidTrailPrefab ? scene().Instantiate(skidTrailPrefab, &transform())
                                                : scene().Create("Skid Trail", &transform());
    trail->transform().SetLocalPosition(transform().InverseTransformPoint(contact));
    trail->transform().SetLocalRotation(engine::Quat::identity);
    skidTrail_ = &trail->transform();
    skidding_ = true;
}

void WheelEffects::EndSkidTrail() {
    if (!skidding_) return;
    skidding_ = false;
    engine::Transform* trail = skidTrail_.Get();
    skidTrail_.Reset();
    if (!trail) return;
    if (!detachedHolder_) detachedHolder_ = &scene().Create(kDetachedHolderName)->transform();
    trail->SetParent(detachedHolder_.Get());
    scene().Destroy(&trail->gameObject(), kTrailLifetime);
}

}  // namespace game
