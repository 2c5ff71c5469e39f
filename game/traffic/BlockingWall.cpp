#include "game/traffic/BlockingWall.h"

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/core/GameData.h"
#include "game/vehicles/PlayerCollider.h"

namespace game {

namespace {

// The player's car when `other` is one of its colliders; none for any other car.
PlayerCollider* PlayerOf(engine::Collider& other) {
    return other.gameObject().GetComponentInParent<PlayerCollider>();
}

}  // namespace

void BlockingWall::Awake() {
    collider = GetComponent<engine::Collider>();
}

void BlockingWall::Start() {
    GameData* data = GameData::Instance();
    if (data && data->Level() >= levelUnlock) UnblockWall();
}

void BlockingWall::UnblockWall() {
    if (collider) collider->SetIsTrigger(true);
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
}

bool BlockingWall::open() const {
    return collider && collider->isTrigger();
}

AreaType BlockingWall::AreaAt(const engine::Vector3& position) const {
    const float side = glm::dot(transform().forward(), position - transform().position());
    return side >= 0.0f ? type : areaBehind;
}

void BlockingWall::OnTriggerEnter(engine::Collider& other) {
    PlayerCollider* player = PlayerOf(other);
    if (!player) return;
    if (playerColliders_++ == 0) enteredFrom_ = AreaAt(player->transform().position());
}

// The district is the one on the side where the car comes out, whichever way it faces; a car
// that backs out where it came in has entered nothing.
void BlockingWall::OnTriggerExit(engine::Collider& other) {
    PlayerCollider* player = PlayerOf(other);
    if (!player) return;
    if (playerColliders_ > 1) {
        --playerColliders_;
        return;  // the car is still partly inside
    }
    const bool seenEntering = playerColliders_ == 1;
    playerColliders_ = 0;
    const AreaType entered = AreaAt(player->transform().position());
    const bool changed = !seenEntering || entered != enteredFrom_;
    engine::Debug::Log(engine::Format("typeHeading {0}", AreaName(entered)));
    if (changed) OnChangeArea.Raise(entered);
}

}  // namespace game
