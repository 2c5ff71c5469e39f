#pragma once
// The driving and wreck tunables of one racer, read from the "racer" object of
// assets/racers.json. RacerAI holds them as its own fields (it derives from this record), and
// the builder sets them in one assignment. The defaults are the shipped file's.
#include "engine/math/Vector.h"

namespace game {

struct RacerAISettings {
    float approachDistance = 4.0f;  // m: the current point counts as reached within this
    float steerSmoothness = 6.0f;   // 1/s: how fast the steering follows its target
    float sensorLength = 8.0f;      // m, the reach of every sensor ray
    // Sensor placement in the racer's own axes (x right, z forward).
    engine::Vector3 frontCenterSensorPos{0.0f, 0.0f, 1.5f};      // m; x unused
    float frontSideSensorPos = 1.0f;                             // m sideways from the base point
    float frontSideAngle = 45.0f;                                // degrees off straight ahead
    float frontSideAngle2 = 90.0f;                               // degrees off straight ahead
    engine::Vector3 rearLeftSensorLocation{-1.0f, 0.0f, -1.8f};  // m
    engine::Vector3 rearRightSensorLocation{1.0f, 0.0f, -1.8f};  // m
    float rearSideAngle = 20.0f;                                 // degrees off straight back
    // Cornering: the road ahead is read along the racer's own branch choice for
    // cornerLookAhead metres, and the racer lifts off or brakes so that it reaches each turn at
    // a speed it can take with cornerGrip of sideways grip, slowing at brakingDeceleration.
    // A cornerGrip of 0 turns this off: full drive everywhere the points allow it.
    float cornerGrip = 8.0f;           // m/s^2
    float brakingDeceleration = 6.0f;  // m/s^2
    float cornerLookAhead = 50.0f;     // m
    // Breaking away: a chased racer out of patience drives this much above its chase pace, and
    // a hit of breakawayWeakHit or less puts none of its patience back (see Breakaway).
    float breakawayBoost = 1.5f;
    int breakawayWeakHit = 6;
    // The wreck: a forward impulse of 15 times this in N s, and a random spin of this in N m.
    float explosionForce = 300.0f;

    template <class V>
    void VisitFields(V& v) {
        v("approachDistance", approachDistance);
        v("steerSmoothness", steerSmoothness);
        v("sensorLength", sensorLength);
        v("frontCenterSensorPos", frontCenterSensorPos);
        v("frontSideSensorPos", frontSideSensorPos);
        v("frontSideAngle", frontSideAngle);
        v("frontSideAngle2", frontSideAngle2);
        v("rearLeftSensorLocation", rearLeftSensorLocation);
        v("rearRightSensorLocation", rearRightSensorLocation);
        v("rearSideAngle", rearSideAngle);
        v("cornerGrip", cornerGrip);
        v("brakingDeceleration", brakingDeceleration);
        v("cornerLookAhead", cornerLookAhead);
        v("explosionForce", explosionForce);
        v("breakawayBoost", breakawayBoost);
        v.Check("breakawayBoost", breakawayBoost >= 1.0f && breakawayBoost <= 3.0f, "expected 1 to 3");
        v("breakawayWeakHit", breakawayWeakHit);
        v.Check("breakawayWeakHit", breakawayWeakHit >= 0 && breakawayWeakHit < 12, "expected 0 to 11");
    }
};

}  // namespace game
