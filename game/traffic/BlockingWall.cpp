#include "game/traffic/BlockingWall.h"

#include <array>
#include <string>

#include "engine/log/Debug.h"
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

// The log line of a crossing into `area`, written once per district: a wall is crossed often.
const std::string& HeadingLine(AreaType area) {
    static const std::array<std::string, kAreaCount> lines = [] {
        std::array<std::string, kAreaCount> made;
        for (int i = 0; i < kAreaCount; ++i) made[size_t(i)] = std::string("typeHeading ") + AreaName(AreaType(i));
        return made;
    }();
    const int i = int(area);
    return lines[size_t(i >= 0 && i < kAreaCount ? i : 0)];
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
    engine::Debug::Log(HeadingLine(entered));
    if (changed) OnChangeArea.Raise(entered);
}

}  // namespace game
