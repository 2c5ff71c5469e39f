#pragma once
// How Rigidbody::AddForce and AddTorque read their vector.
namespace engine {

enum class ForceMode {
    Force,           // newtons, spread over the coming fixed step (mass matters)
    Acceleration,    // metres per second squared over the coming step (mass ignored)
    Impulse,         // newton-seconds, applied at once (mass matters)
    VelocityChange,  // metres per second, applied at once (mass ignored)
};

// Whether a query sees trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
