#pragma once
// How a civil car drives, senses, recovers and takes crossings: the "civilCar" record of
// assets/traffic.json, read through the settings records' field visitor (missing keys keep these
// defaults). Handed to every civil car by the traffic builder.
namespace game {

struct CivilCarSettings {
    int powerMin = 50;                   // N m of motor torque, drawn per car from [powerMin, powerMax)
    int powerMax = 90;
    int steerAngle = 60;                 // degrees of heading error for full steering
    float maxSteer = 45.0f;              // degrees of wheel angle at full steering
    float steerResponse = 10.0f;         // per second: how fast the wheels follow the asked angle
    float rpmPerSpeedGrade = 30.0f;      // driven wheels' limit per speed grade of the stretch
    float sensorAhead = 4.0f;            // m from the pivot to where the sensor's sweep starts
    float sensorRadius = 1.0f;           // m
    float sensorAtRest = 2.0f;           // m of sweep standing still...
    float sensorMovingExtra = 2.0f;      // ...and this much more while moving
    float reverseWithin = 10.0f;         // m: a car seen nearer than this makes it back up
    float arrivalBase = 1.5f;            // m: a point counts as reached within this...
    float arrivalPerSpeed = 1.0f / 3.0f; // ...plus this many metres per m/s of speed
    float passedWithin = 5.0f;           // m: a point this near behind the car is passed, as if reached
    float crashCheckSeconds = 5.0f;      // after a collision: then flipped is put back...
    float stuckSeconds = 4.0f;           // ...and slow for this much longer too
    float stuckSpeed = 0.2f;             // m/s: slower than this counts as not moving
    bool obeysSignals = true;            // stops at red points and keeps out of a crossing between phases
    bool yields = true;                  // enters a crossing only when it is free for it and has room beyond
    float allRedSeconds = 1.5f;          // nobody enters a signalled crossing this long after a change
    float roomLength = 8.0f;             // m of lane beyond a crossing that must have room
    float roomSlowSpeed = 1.5f;          // m/s: a car slower than this there takes up the room
    float holdSeconds = 8.0f;            // s inside a crossing after which a car keeps no one out
    float standoffAfter = 2.0f;          // s facing a stopped car that faces back before giving way
    float backOffSeconds = 2.5f;         // s the car giving way backs off before trying again
    int standoffRetries = 1;             // back-offs before it is put back on the road instead
    float nowhereSeconds = 30.0f;        // s within nowhereRadius of one spot, no red signal holding it,
    float nowhereRadius = 4.0f;          // m    before it is put back on the road

    template <class V>
    void VisitFields(V& v) {
        v("powerMin", powerMin, 0, 100000);
        v("powerMax", powerMax, 1, 100000);
        v("steerAngle", steerAngle, 1, 180);
        v("maxSteer", maxSteer, 0.0f, 90.0f);
        v("steerResponse", steerResponse, 0.0f, 1000.0f);
        v("rpmPerSpeedGrade", rpmPerSpeedGrade, 0.0f, 100000.0f);
        v("sensorAhead", sensorAhead, 0.0f, 50.0f);
        v("sensorRadius", sensorRadius, 0.01f, 10.0f);
        v("sensorAtRest", sensorAtRest, 0.0f, 100.0f);
        v("sensorMovingExtra", sensorMovingExtra, 0.0f, 100.0f);
        v("reverseWithin", reverseWithin, 0.0f, 100.0f);
        v("arrivalBase", arrivalBase, 0.0f, 100.0f);
        v("arrivalPerSpeed", arrivalPerSpeed, 0.0f, 10.0f);
        v("passedWithin", passedWithin, 0.0f, 50.0f);
        v("crashCheckSeconds", crashCheckSeconds, 0.0f, 3600.0f);
        v("stuckSeconds", stuckSeconds, 0.0f, 3600.0f);
        v("stuckSpeed", stuckSpeed, 0.0f, 100.0f);
        v("obeysSignals", obeysSignals);
        v("yields", yields);
        v("allRedSeconds", allRedSeconds, 0.0f, 60.0f);
        v("roomLength", roomLength, 0.0f, 100.0f);
        v("roomSlowSpeed", roomSlowSpeed, 0.0f, 100.0f);
        v("holdSeconds", holdSeconds, 0.0f, 3600.0f);
        v("standoffAfter", standoffAfter, 0.0f, 3600.0f);
        v("backOffSeconds", backOffSeconds, 0.0f, 3600.0f);
        v("standoffRetries", standoffRetries, 0, 100);
        v("nowhereSeconds", nowhereSeconds, 1.0f, 36000.0f);
        v("nowhereRadius", nowhereRadius, 0.0f, 100.0f);
    }
};

}  // namespace game
