#pragma once
// Engine-internal: which colliders touch after each physics step, and the trigger and collision
// callbacks that follow from the change, raised in one pass after Bullet's step (never from
// inside it). Its buffers are kept from step to step, so a step allocates nothing once they
// have grown to the scene's size.
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/scene/Ref.h"

class btDispatcher;

namespace engine {

class Collider;

struct ContactPair {
    Collider* a = nullptr;  // a < b
    Collider* b = nullptr;
    bool operator<(const ContactPair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const ContactPair& o) const { return a == o.a && b == o.b; }
};

class ContactTracker {
public:
    ContactTracker();
    // Reads Bullet's contact manifolds after a step, then raises OnTriggerEnter / OnTriggerExit /
    // OnCollisionEnter. Callbacks may destroy or deactivate anything; each target is checked
    // as it comes.
    void Dispatch(btDispatcher& dispatcher);
    // The collider leaves the world: it is in no pair any more (and raises no exit).
    void Forget(const Collider* collider);
    const std::vector<ContactPair>& touching() const { return touching_; }

private:
    struct PendingEvent {
        Ref<Collider> self;
        Ref<Collider> other;
        bool trigger = false;
        bool enter = false;
        Collision collision;  // for collisions: as seen from `self`
    };
    static constexpr size_t kPairsAtFirst = 512;
    static constexpr size_t kEventsAtFirst = 64;
    static constexpr size_t kManifoldPoints = 4;  // the most a Bullet manifold holds
    void NewEvent();
    PendingEvent& NextEvent();
    void Collect(btDispatcher& dispatcher);
    void Deliver(PendingEvent& event);

    std::vector<ContactPair> touching_;  // pairs in contact after the last step, sorted
    std::vector<ContactPair> now_;       // being gathered for this step
    std::vector<PendingEvent> events_;   // the first eventCount_ are this step's
    size_t eventCount_ = 0;
};

}  // namespace engine
