#pragma once
// A picture-taking view of the traffic (--crossing-view): after the chase camera has placed the
// main camera for the frame, this moves it high over the longest queue of civil cars held at a
// red signal, far enough back to show the signal, the cars waiting behind it and the crossing
// they are waiting to enter. With no queue at a red light it leaves the chase camera's view as
// it is. Only the camera moves: the game plays on as it would have.
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"

namespace engine {
class Scene;
}

namespace game {

class Vehicle;

class CrossingView : public engine::SceneSystem {
public:
    explicit CrossingView(engine::Scene& scene) : scene_(scene) {}

    float height = 30.0f;       // m above the waiting car at the head of the queue
    float back = 24.0f;         // m behind it, along the queue
    float aside = 10.0f;        // m to its right
    float queueRadius = 30.0f;  // m behind the head within which waiting cars count towards its queue
    float holdSeconds = 6.0f;   // s a chosen queue is kept in view once it starts to move

    // After the chase camera (every component's LateUpdate) and before the frame is drawn.
    int Order() const override { return 1000; }
    void LateUpdate() override;

private:
    Vehicle* LongestQueueHead(int& length) const;  // and how many wait in its queue

    engine::Scene& scene_;
    engine::Ref<Vehicle> head_;
    double heldUntil_ = 0.0;
};

}  // namespace game
