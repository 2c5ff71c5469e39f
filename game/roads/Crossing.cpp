/*
 * Keeps the list of cars inside a crossing and decides whether another may join them. A car's path
 * is tested with FreeFor, recorded by Enter and removed by Leave; FreeFor reserves nothing, so
 * Enter has to follow for other cars to take notice. WatchSignal works apart from that list and
 * has to be called regularly, because it stamps a change with the time it is noticed.
 */
#include "game/roads/Crossing.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace game {

namespace {
// Positive when `b` lies left of the line from `o` to `a` seen from above, negative when right, 0
// when on it.
float Cross2(const engine::Vector3& o, const engine::Vector3& a, const engine::Vector3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}
}  // namespace

bool Crossing::IsEntry(const RoadPoint* point) const {
    return std::find(entries.begin(), entries.end(), point) != entries.end();
}

bool Crossing::IsExit(const RoadPoint* point) const {
    return std::find(exits.begin(), exits.end(), point) != exits.end();
}

void Crossing::WatchSignal(double now) {
    if (!signalled) return;
    RoadPoint::StateAxis open = RoadPoint::StateAxis::None;
    for (const RoadPoint* entry : entries)
        if (entry->robotAxis != RoadPoint::StateAxis::None && entry->go) open = entry->robotAxis;
    // All entries at red reads as None, so losing the green counts as a change just as gaining it
    // does.
    if (open == green) return;
    if (watched_) changedAt = now;  // the first look finds the phase the crossing starts in
    watched_ = true;
    green = open;
}

bool Crossing::Cross(const Path& a, const Path& b) {
    // The ends of each path must lie strictly on opposite sides of the other. Paths that share an
    // end give a 0 and do not cross, which is why FreeFor tests for a common exit itself.
    const float d1 = Cross2(a.from, a.to, b.from), d2 = Cross2(a.from, a.to, b.to);
    const float d3 = Cross2(b.from, b.to, a.from), d4 = Cross2(b.from, b.to, a.to);
    return ((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f)) && d1 != 0.0f && d2 != 0.0f &&
           d3 != 0.0f && d4 != 0.0f;
}

void Crossing::DropGone() {
    holders_.erase(std::remove_if(holders_.begin(), holders_.end(),
                                  [](const Holder& h) {
                                      return !h.car || !h.car->gameObject().activeInHierarchy();
                                  }),
                   holders_.end());
}

bool Crossing::FreeFor(const engine::Component* car, const Path& path, double now, float holdSeconds) const {
    for (const Holder& h : holders_) {
        const engine::Component* other = h.car.Get();
        if (!other || other == car || !other->gameObject().activeInHierarchy()) continue;
        if (now - h.enteredAt > double(holdSeconds)) continue;
        // Cars from the same entry follow one another, so a shared exit blocks only when the
        // entries are over 0.5 m apart.
        const bool sameExit = engine::Vec3::Distance(h.path.to, path.to) < 0.5f &&
                              engine::Vec3::Distance(h.path.from, path.from) > 0.5f;
        if (sameExit || Cross(h.path, path)) return false;
    }
    return true;
}

void Crossing::Enter(engine::Component* car, const Path& path, double now) {
    DropGone();
    // A repeated Enter keeps the first path and time, so the hold time is not restarted.
    if (Holds(car)) return;
    holders_.push_back({car, path, now});
}

void Crossing::Leave(const engine::Component* car) {
    holders_.erase(std::remove_if(holders_.begin(), holders_.end(),
                                  [car](const Holder& h) { return h.car.Get() == car; }),
                   holders_.end());
    DropGone();
}

bool Crossing::Holds(const engine::Component* car) const {
    for (const Holder& h : holders_)
        if (h.car.Get() == car) return true;
    return false;
}

}  // namespace game
