/*
 * Turns the contact manifolds Bullet leaves after a step into component callbacks by comparing
 * this step's touching pairs with the last step's. Dispatch first has Collect read the manifolds
 * and fill the event slots, and only then has Deliver call out, so a callback that changes the
 * world cannot disturb the reading. Both pair lists must be sorted when they are searched. Event
 * slots are reused, so one holds old values until Collect overwrites them.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// A manifold point closer than this counts as touching.
constexpr float kTouching = 0.01f;

// Every enabled component of the object hears it; components added by a callback join at the
// next contact (they go to the end of the list, and none leaves it before the end of the frame).
template <class Call>
void ToComponents(GameObject& target, const char* hookName, Call&& call) {
    // Walked by index, because a callback may add a component and make the list grow, which would
    // spoil an iterator.
    const auto& components = target.components();
    const size_t n = components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        // A hook that throws a std::exception is logged, and the components after it still get the
        // call.
        try {
            call(*c);
        } catch (const std::exception& e) {
            Debug::LogError(Format("{0} threw in {1}: {2}", DescribeComponent(c), hookName, e.what()));
        }
    }
}

void DeliverTrigger(GameObject& target, Collider& other, bool enter) {
    ToComponents(target, enter ? "OnTriggerEnter" : "OnTriggerExit", [&](Component& c) {
        if (enter)
            c.OnTriggerEnter(other);
        else
            c.OnTriggerExit(other);
    });
}

void DeliverCollision(GameObject& target, const Collision& collision) {
    ToComponents(target, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(collision); });
}

}  // namespace

// Room for a busy city from the start (a pile-up at a crossing, a car in a row of cones), so
// that the first crash of each size does not make the step allocate.
ContactTracker::ContactTracker() {
    touching_.reserve(kPairsAtFirst);
    now_.reserve(kPairsAtFirst);
    events_.reserve(kEventsAtFirst);
    for (size_t i = 0; i < kEventsAtFirst; ++i) NewEvent();
}

// Growing the list may move the slots already handed out, so a reference from NextEvent must not
// be used after another call.
void ContactTracker::NewEvent() {
    events_.emplace_back();
    events_.back().collision.contacts.reserve(kManifoldPoints);
}

// With 64 slots all in use, the 65th event adds one. A reused slot keeps its old fields, so the
// caller sets each one Deliver will read; a trigger event leaves `collision` stale.
ContactTracker::PendingEvent& ContactTracker::NextEvent() {
    if (eventCount_ == events_.size()) NewEvent();
    return events_[eventCount_++];
}

// Erasing keeps the order, so the list stays sorted for the binary search. Must run before a
// collider is destroyed, since Collect calls isTrigger through the old pairs' pointers.
void ContactTracker::Forget(const Collider* c) {
    touching_.erase(
        std::remove_if(touching_.begin(), touching_.end(), [c](const ContactPair& p) { return p.a == c || p.b == c; }),
        touching_.end());
}

void ContactTracker::Collect(btDispatcher& d) {
    now_.clear();
    const int count = d.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // Bullet also keeps points of shapes still slightly apart: a distance of 0.004 or -0.02
        // (overlapping) counts here, 0.015 does not. The first touching point also picks the
        // colliders, through its child indices.
        int touching = -1;
        for (int k = 0; k < n; ++k)
            if (m->getContactPoint(k).getDistance() < kTouching) {
                touching = k;
                break;
            }
        if (touching < 0) continue;
        const btManifoldPoint& first = m->getContactPoint(touching);
        Collider* a = ResolveCollider(m->getBody0(), first.m_index0);
        Collider* b = ResolveCollider(m->getBody1(), first.m_index1);
        if (!a || !b || a == b) continue;
        // Ordered by address, so a pair compares equal whichever body Bullet lists first; the
        // events keep Bullet's order.
        ContactPair pair{std::min(a, b), std::max(a, b)};
        now_.push_back(pair);
        // Until the swap at the end, touching_ holds the last step's pairs, so a pair found there
        // is not new.
        if (std::binary_search(touching_.begin(), touching_.end(), pair)) continue;
        if (a->isTrigger() || b->isTrigger()) {
            PendingEvent& e = NextEvent();
            e.self = a;
            e.other = b;
            e.trigger = true;
            e.enter = true;
            continue;
        }
        // A new collision: one record per side.
        Rigidbody* ra = a->state().body;
        Rigidbody* rb = b->state().body;
        PendingEvent& ea = NextEvent();
        ea.self = a;
        ea.other = b;
        ea.trigger = false;
        ea.enter = true;
        Collision& ca = ea.collision;
        ca.collider = b;
        ca.rigidbody = rb;
        ca.contacts.clear();
        Vector3 impulse(0.0f);
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ca.contacts.push_back({FromBt(p.getPositionWorldOnA()), FromBt(p.m_normalWorldOnB) * -1.0f});
            impulse += FromBt(p.m_normalWorldOnB) * p.getAppliedImpulse();
        }
        const Vector3 point = ca.contacts.front().point;
        // The solver has already changed the bodies' velocities, so the impact speed comes from
        // those saved before the step: linear + angular x (point - centre of mass). With linear
        // (0,0,10), angular (0,2,0) and an offset of (1,0,0) the point moves at (0,0,8). A side
        // without a body stands still.
        auto before = [&point](Rigidbody* r) {
            if (!r) return Vector3(0.0f);
            const BodyState& s = r->state();
            return FromBt(s.preLinear + s.preAngular.cross(ToBt(point) - s.preCom));
        };
        const Vector3 va = before(ra);
        const Vector3 vb = before(rb);
        ca.relativeVelocity = vb - va;
        ca.impulse = impulse;
        PendingEvent& eb = NextEvent();  // may move the buffer: `ea` and `ca` are not used below
        eb.self = b;
        eb.other = a;
        eb.trigger = false;
        eb.enter = true;
        Collision& cb = eb.collision;
        // The first side's record is the slot just before this one; it is found again by index
        // because NextEvent may have moved it.
        const Collision& seenByA = events_[eventCount_ - 2].collision;
        cb.collider = a;
        cb.rigidbody = ra;
        cb.relativeVelocity = va - vb;
        cb.impulse = -impulse;
        cb.contacts.assign(seenByA.contacts.begin(), seenByA.contacts.end());
        for (ContactPoint& p : cb.contacts) p.normal = -p.normal;
    }
    // Several manifolds can yield the same pair; sorting brings the copies together for unique and
    // readies the list for the search below.
    std::sort(now_.begin(), now_.end());
    now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
    // Pairs that have parted raise an exit only if one side is a trigger; a parted collision drops
    // out without an event.
    for (const ContactPair& old : touching_)
        if (!std::binary_search(now_.begin(), now_.end(), old) && (old.a->isTrigger() || old.b->isTrigger())) {
            PendingEvent& e = NextEvent();
            e.self = old.a;
            e.other = old.b;
            e.trigger = true;
            e.enter = false;
        }
    touching_.swap(now_);
}

void ContactTracker::Deliver(PendingEvent& e) {
    Collider* self = e.self.Get();
    Collider* other = e.other.Get();
    if (!self || !other) return;
    // One trigger record serves both sides, while a collision has a record for each side and so
    // calls only `self` below.
    if (e.trigger) {
        auto toSide = [&](Collider& side, Collider& seen) {
            if (!side.gameObject().activeInHierarchy()) return;
            DeliverTrigger(side.gameObject(), seen, e.enter);
            Rigidbody* body = side.state().body;
            // The body's object hears it too when the collider sits on another object; the
            // comparison keeps a shared object from hearing it twice.
            if (body && &body->gameObject() != &side.gameObject()) DeliverTrigger(body->gameObject(), seen, e.enter);
        };
        toSide(*self, *other);
        // The first side's callbacks may have destroyed either collider, so both are looked up
        // again.
        if (e.self.Get() && e.other.Get()) toSide(*other, *self);
        return;
    }
    if (!self->gameObject().activeInHierarchy()) return;
    DeliverCollision(self->gameObject(), e.collision);
    Rigidbody* body = self->state().body;
    if (body && e.self.Get() && &body->gameObject() != &self->gameObject())
        DeliverCollision(body->gameObject(), e.collision);
}

void ContactTracker::Dispatch(btDispatcher& dispatcher) {
    eventCount_ = 0;
    Collect(dispatcher);
    // Delivered by index: the list keeps its slots until the next step.
    const size_t count = eventCount_;
    for (size_t i = 0; i < count; ++i) Deliver(events_[i]);
    for (size_t i = 0; i < count; ++i) {
        events_[i].self.Reset();
        events_[i].other.Reset();
    }
}

}  // namespace engine
