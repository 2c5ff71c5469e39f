/*
 * Ties a collider's place in the physics world to its enabled state and marks its shape for
 * rebuilding when it changes. Disabling and destruction both remove it, if a world is set. Shape
 * edits only raise flags and rebuild nothing here.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<ColliderState>()) {
    state_->info.collider = this;
}

Collider::~Collider() {
    if (state_->world) state_->world->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (state_->world) return state_->body;
    // Out of the world: the body it would join.
    if (!CanBeDynamic()) return nullptr;
    return gameObject().GetComponentInParent<Rigidbody>();
}

bool Collider::inWorld() const {
    // A world alone is not enough: with neither its own object nor a place in a compound, the
    // collider counts as outside.
    return state_->world && (state_->object || state_->inCompound);
}

void Collider::OnEnable() {
    scene().System<PhysicsWorld>().AddCollider(this);
}

void Collider::OnDisable() {
    if (state_->world) state_->world->RemoveCollider(this);
}

void Collider::ShapeChanged() {
    state_->dirty = true;
    if (state_->world) state_->world->impl().flushNeeded = true;
}

}  // namespace engine
