#pragma once
// A car the player's car can lock onto, chase and strike: what the pursuit needs of a racer. The
// racers' driving (RacerAI) is one. The view zone finds it on the root of a car whose body
// collider carries a RacerBody.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

class RoadPoint;

class ChaseTarget : public engine::Component {
public:
    // Wrecked: it does not drive until it is rebuilt, and there is nothing to chase.
    virtual bool Wrecked() const = 0;
    // m/s; none without a body.
    virtual engine::Vector3 Velocity() const = 0;
    // mph: its top speed now.
    virtual float TopSpeed() const = 0;
    // mph: its top speed while chased, before any breakaway.
    virtual float ChasePace() const = 0;
    // Chased, it ran out of patience and is pulling away.
    virtual bool BreakingAway() const = 0;
    virtual void SetInChase(bool value) = 0;
    // A dash struck it.
    virtual void OnHit() = 0;
    // It was put back on the road at `point`: it drives on from there.
    virtual void PutOnLane(RoadPoint& point) = 0;
};

}  // namespace game
