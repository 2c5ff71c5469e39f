#include "game/traffic/WorldGuard.h"

#include <algorithm>
#include <functional>

#include "game/core/RunFigures.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/physics/PhysicsWorld.h"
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
#include "game/vehicles/TeamHandler.h"

namespace game {

using engine::Vector3;

void WorldGuard::Start() {
    if (!footprint) footprint = &CityFootprint::Shipped();
    world_ = &scene().System<engine::PhysicsWorld>();
    team_ = scene().FindFirst<TeamHandler>(true);
    watched_.reserve(kRoomForBodies);
}

WorldGuard::Watched& WorldGuard::Know(engine::Rigidbody& body) {
    auto at = std::lower_bound(watched_.begin(), watched_.end(), &body,
                               [](const Known& k, const engine::Rigidbody* b) { return std::less<>()(k.key, b); });
    if (at == watched_.end() || at->key != &body) at = watched_.insert(at, Known{&body, Watched{}});
    Watched& w = at->watched;
    if (w.body.Get() != &body) {
        w = Watched{};
        w.body = &body;
        const engine::GameObject& o = body.gameObject();
        w.car = o.GetComponent<CarController>() || o.GetComponent<Vehicle>();
        w.counted = w.car || o.name() == "Cone";
        w.racer = o.GetComponent<RacerAI>();
        if (const RacerAI* racer = w.racer.Get()) w.lastArea = racer->area;
        if (footprint) footprint->Owner(body.transform().position(), w.lastArea);
    }
    w.seen = step_;
    return w;
}

// Off the world's cells, or under the road. A body pressed a little into a fence (a cone a car
// shoved against it) still stands on the world: the physics pushes it back out of the fence.
bool WorldGuard::Outside(const Vector3& p) const {
    AreaType area;
    return p.y < kBelowGround || (footprint && !footprint->Owner(p, area));
}

void WorldGuard::FixedUpdate() {
    if (!world_) return;
    const float dt = engine::Time::fixedDeltaTime();
    ++step_;
    bool anyOutside = false;
    // Putting a car back only moves it; props to take out of play wait until the list is walked
    // (deactivating one takes it out of the list).
    for (engine::Rigidbody* body : world_->Bodies()) {
        if (!body || body->isKinematic()) continue;
        Watched& w = Know(*body);
        const engine::Transform& t = body->transform();
        const Vector3 p = t.position();
        if (Outside(p)) {
            anyOutside = anyOutside || w.counted;
            PutBack(*body, w);
            continue;
        }
        if (footprint) footprint->Owner(p, w.lastArea);
        if (!w.car) continue;
        const RacerAI* racer = w.racer.Get();
        if (PlayerCollider::IsRotated(t) && !(racer && racer->isDestroyed)) {
            w.flippedFor += dt;
            game::RunFigures::CountFlipped(w.flippedFor);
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
    for (const engine::Ref<engine::GameObject>& prop : outOfPlay_)
        if (engine::GameObject* o = prop.Get()) o->SetActive(false);
    outOfPlay_.clear();
    KeepFollowersIn(anyOutside);
    if (anyOutside) game::RunFigures::CountOutsideWorldFrame();

    // Bodies that left the world (wrecked racers' old parts, cones gone) are forgotten now and then.
    sinceForget_ += dt;
    if (sinceForget_ >= kForgetSeconds) {
        sinceForget_ = 0.0f;
        std::erase_if(watched_, [this](const Known& k) { return k.watched.seen != step_; });
    }
}

void WorldGuard::KeepFollowersIn(bool& anyOutside) {
    TeamHandler* team = team_.Get();
    if (!team) return;
    for (FollowerCar* f : team->currentFollowers) {
        if (!f || !f->gameObject().activeInHierarchy() || f->holding) continue;
        if (!Outside(f->transform().position())) continue;
        anyOutside = true;
        const Vector3 p = f->transform().position();
        engine::Debug::Log(engine::Format("WorldGuard : {0} stood outside the world at ({1}, {2}, {3}); put back",
                                          f->gameObject().name(), p.x, p.y, p.z));
        f->transform().SetPosition(f->Target());
    }
}

void WorldGuard::PutBack(engine::Rigidbody& body, Watched& w) {
    engine::GameObject& o = body.gameObject();
    const Vector3 p = o.transform().position();
    const std::string line = engine::Format("WorldGuard : {0} stood outside the world at ({1}, {2}, {3}); put back",
                                            o.name(), p.x, p.y, p.z);
    if (!w.car) {
        engine::Debug::Log(line);
        outOfPlay_.emplace_back(&o);  // a cone or a shed part knocked off the world is out of play
        return;
    }
    engine::Debug::LogWarning(line);
    w.flippedFor = 0.0f;
    LaneReset::PutOnNearestLane(o, w.lastArea);
}

}  // namespace game
