/*
 * One endless routine looks at a fixed list of cars twice a second and adds up, for each, how long
 * it has been slow without an excuse. The list is built once, a second after the start, so a car
 * created later is not watched. A single look that finds a car moving, held, hidden or wrecked
 * clears its time and lets it count again.
 */
#include "game/traffic/StuckWatch.h"

#include "engine/app/RunStats.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/racers/RacerAI.h"
#include "game/traffic/Vehicle.h"

namespace game {

void StuckWatch::Start() {
    StartRoutine(Watch());
}

bool StuckWatch::Stalled(const Watched& w) {
    engine::Component* car = w.car.Get();
    if (!car || !w.body || !car->gameObject().activeInHierarchy()) return false;
    if (glm::length(w.body->velocity()) >= kSlow) return false;
    if (auto* civil = dynamic_cast<Vehicle*>(car)) return !civil->HeldBySignal();
    if (auto* racer = dynamic_cast<RacerAI*>(car)) return !racer->isDestroyed;
    return false;
}

engine::Routine StuckWatch::Watch() {
    // The spawner puts the civil cars in at the end of the first frame.
    co_await engine::Wait::Seconds(1.0f);
    int civil = 0;
    for (Vehicle* car : scene().FindAll<Vehicle>(true)) {
        watched_.push_back({car, car->GetComponent<engine::Rigidbody>()});
        ++civil;
    }
    for (RacerAI* racer : scene().FindAll<RacerAI>(true)) watched_.push_back({racer, racer->rb});
    engine::RunStats::SetCivilCars(civil);
    for (;;) {
        co_await engine::Wait::Seconds(kLook);
        for (Watched& w : watched_) {
            if (!Stalled(w)) {
                w.slowFor = 0.0f;
                w.counted = false;
                continue;
            }
            w.slowFor += kLook;
            // The test is strict: 30 looks of 0.5 s make exactly 15 s and do not count, the 31st
            // does at 15.5 s.
            if (w.slowFor > kStuckAfter && !w.counted) {
                w.counted = true;
                ++stuckEvents_;
                engine::RunStats::CountStuckEvent();
            }
        }
    }
}

}  // namespace game
