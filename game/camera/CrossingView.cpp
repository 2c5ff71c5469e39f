/*
 * Films the longest queue at a red signal with the main camera, from behind and above its head
 * car. LateUpdate keeps the chosen car while it waits and for holdSeconds after, then asks
 * LongestQueueHead again; the pose follows the car's transform each frame. With no head to show,
 * the camera is left alone.
 */
#include "game/camera/CrossingView.h"

#include "engine/camera/Camera.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/roads/LaneFollower.h"
#include "game/traffic/Vehicle.h"

namespace game {

namespace {

using Reason = LaneFollower::StopReason;

bool Waiting(const Vehicle& car) {
    return car.lane.stopReason == Reason::Signal || car.lane.stopReason == Reason::Queue;
}

}  // namespace

// Counts, for each car stopped by a signal, the waiting cars behind it within queueRadius. With
// ahead (0, 0, 1) and offset (0, 0, -8), behind is 8, so that car can count. On a tie the first
// found stays; without a head, length is 0.
Vehicle* CrossingView::LongestQueueHead(int& length) const {
    const std::vector<Vehicle*> cars = scene_.FindAll<Vehicle>();
    Vehicle* best = nullptr;
    int longest = 0;
    for (Vehicle* head : cars) {
        if (head->lane.stopReason != Reason::Signal) continue;
        const engine::Vector3 at = head->transform().position();
        const engine::Vector3 ahead = head->transform().forward();
        int queue = 1;
        for (Vehicle* other : cars) {
            if (other == head || !Waiting(*other)) continue;
            const engine::Vector3 offset = other->transform().position() - at;
            const float behind = -glm::dot(offset, ahead);
            if (behind > 0.0f && glm::length(offset) < queueRadius) ++queue;
        }
        if (queue > longest) {
            longest = queue;
            best = head;
        }
    }
    length = longest;
    return best;
}

void CrossingView::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const double now = engine::Time::timeAsDouble();
    Vehicle* head = head_.Get();
    // Renewed each frame at the signal, so the hold runs from when the car stops waiting there.
    if (head && head->lane.stopReason == Reason::Signal) heldUntil_ = now + holdSeconds;
    if (!head || now > heldUntil_) {
        int length = 0;
        head = LongestQueueHead(length);
        if (head && head != head_.Get())
            engine::Debug::Log(engine::Format("CrossingView : {0} cars waiting at a red signal", length));
        head_ = head;
        heldUntil_ = now + holdSeconds;
    }
    if (!head) return;
    const engine::Transform& car = head->transform();
    // Flattened so that a slope does not tilt the offsets; heading (0, 0, 1) gives right (1, 0,
    // 0).
    const engine::Vector3 ahead = glm::normalize(engine::Vector3(car.forward().x, 0.0f, car.forward().z));
    const engine::Vector3 right(ahead.z, 0.0f, -ahead.x);
    // Look at a point a little behind the head car: the queue below, the signal and the crossing
    // beyond it at the top of the picture.
    const engine::Vector3 target = car.position() - ahead * 4.0f;
    const engine::Vector3 eye = car.position() - ahead * back + right * aside + engine::Vector3(0.0f, height, 0.0f);
    camera->transform().SetPosition(eye);
    camera->transform().SetRotation(engine::Quat::LookRotation(target - eye));
}

}  // namespace game
