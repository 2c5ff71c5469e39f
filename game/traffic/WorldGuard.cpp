#include "game/traffic/WorldGuard.h"

#include "engine/app/RunStats.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/racers/RacerAI.h"
#include "game/roads/CityFootprint.h"
#include "game/traffic/Vehicle.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/FollowerCar.h"
#include "game/vehicles/LaneReset.h"
#include "game/vehicles/PlayerCollider.h"

namespace game {

using engine::Vector3;

void WorldGuard::Start() {
    if (!footprint) footprint = &CityFootprint::Shipped();
    Refresh();
}

void WorldGuard::Refresh() {
    sinceRefresh_ = 0.0f;
    // Keep what is known (with its district and how long it has lain tilted), add what is new.
    std::vector<Watched> next;
    for (engine::Rigidbody* body : scene().FindAll<engine::Rigidbody>(true)) {
        Watched w;
        for (const Watched& old : watched_)
            if (old.body.Get() == body) w = old;
        if (!w.body) {
            w.body = body;
            const engine::GameObject& o = body->gameObject();
            w.car = o.GetComponent<CarController>() || o.GetComponent<Vehicle>();
            w.counted = w.car || o.name() == "Cone";
            if (const RacerAI* racer = o.GetComponent<RacerAI>()) w.lastArea = racer->area;
            if (footprint) footprint->Owner(body->transform().position(), w.lastArea);
        }
        next.push_back(w);
    }
    watched_.swap(next);
    followers_.clear();
    for (FollowerCar* f : scene().FindAll<FollowerCar>(true)) followers_.emplace_back(f);
}

// Off the world's cells, or under the road. A body pressed a little into a fence (a cone a car
// shoved against it) still stands on the world: the physics pushes it back out of the fence.
bool WorldGuard::Outside(const Vector3& p) const {
    AreaType area;
    return p.y < kBelowGround || (footprint && !footprint->Owner(p, area));
}

void WorldGuard::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    sinceRefresh_ += dt;
    if (sinceRefresh_ >= kRefreshSeconds) Refresh();

    bool anyOutside = false;
    for (Watched& w : watched_) {
        engine::Rigidbody* body = w.body.Get();
        if (!body || !body->gameObject().activeInHierarchy() || body->isKinematic()) continue;
        const engine::Transform& t = body->transform();
        const Vector3 p = t.position();
        if (Outside(p)) {
            anyOutside = anyOutside || w.counted;
            PutBack(w);
            continue;
        }
        if (footprint) footprint->Owner(p, w.lastArea);
        if (!w.car) continue;
        const RacerAI* racer = body->gameObject().GetComponent<RacerAI>();
        if (PlayerCollider::IsRotated(t) && !(racer && racer->isDestroyed)) {
            w.flippedFor += dt;
            engine::RunStats::CountFlipped(w.flippedFor);
            // Each kind of car rights itself within a few seconds; one that lies on for longer
            // (it never touched anything new to start its own check) is put back on the road.
            if (w.flippedFor >= kFlippedRescueSeconds) {
                engine::Debug::Log(engine::Format("WorldGuard : {0} lay on its roof or side; put back on the road",
                                                  body->gameObject().name()));
                w.flippedFor = 0.0f;
                LaneReset::PutOnNearestLane(body->gameObject(), w.lastArea);
            }
        } else {
            w.flippedFor = 0.0f;
        }
    }
    for (const engine::Ref<FollowerCar>& ref : followers_) {
        FollowerCar* f = ref.Get();
        if (!f || !f->gameObject().activeInHierarchy() || f->holding) continue;
        if (!Outside(f->transform().position())) continue;
        anyOutside = true;
        f->transform().SetPosition(f->Target());
    }
    if (anyOutside) engine::RunStats::CountOutsideWorldFrame();
}

void WorldGuard::PutBack(Watched& w) {
    engine::Rigidbody* body = w.body.Get();
    engine::GameObject& o = body->gameObject();
    ++putBack_;
    const Vector3 p = o.transform().position();
    const std::string line = engine::Format("WorldGuard : {0} stood outside the world at ({1}, {2}, {3}); put back",
                                            o.name(), p.x, p.y, p.z);
    if (!w.car) {
        engine::Debug::Log(line);
        o.SetActive(false);  // a cone knocked off the world is out of play
        return;
    }
    engine::Debug::LogWarning(line);
    w.flippedFor = 0.0f;
    LaneReset::PutOnNearestLane(o, w.lastArea);
}

}  // namespace game
