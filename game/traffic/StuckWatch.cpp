/*
 * Samples the listed cars every half second and turns what it sees into counts of stuck cars,
 * jammed car-seconds and standoffs. Watch lists the cars once, then in each round takes a Look at
 * every one, feeds it to CountStuck and CountJam, and hands the whole round to CountStandoffs. The
 * timers in Watched and in the pair maps grow by kLook per look, so they add up looks rather than
 * read the clock. Looks and pair keys share the index of a car in watched_, so that list must keep
 * its order once the rounds begin.
 */
#include "game/traffic/StuckWatch.h"

#include <cmath>

#include "game/core/RunFigures.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/racers/RacerAI.h"
#include "game/roads/RoadPoint.h"
#include "game/traffic/Vehicle.h"

namespace game {

void StuckWatch::Start() {
    StartRoutine(Watch());
}

void StuckWatch::OnDestroy() {
    // Both sums grow only in CountJam, so a run in which no stay became a jam logs nothing here.
    if (jamCivil_ > 0.0 || jamRacers_ > 0.0)
        engine::Debug::Log(engine::Format("StuckWatch : jammed car-seconds: {0} civil, {1} racers",
                                          std::lround(jamCivil_), std::lround(jamRacers_)));
}

StuckWatch::Look StuckWatch::LookAt(const Watched& w) {
    // A default Look is inactive with zero speed and position, so callers must test active before
    // they rely on the rest.
    Look look;
    engine::Component* car = w.car.Get();
    if (!car || !w.body || !car->gameObject().activeInHierarchy()) return look;
    // A wreck, or a racer the game holds still on purpose (the first lesson's racer waiting for
    // the player's first touch of the stick, a wreck being rebuilt), is not on the road.
    if (auto* racer = dynamic_cast<RacerAI*>(car); racer && (racer->isDestroyed || w.body->isKinematic())) return look;
    look.active = true;
    // Only a Vehicle can be held. For a racer held stays false, so its timers run on at a red
    // signal.
    if (auto* civil = dynamic_cast<Vehicle*>(car)) look.held = civil->HeldBySignal();
    look.speed = glm::length(w.body->velocity());
    look.position = car->transform().position();
    look.forward = car->transform().forward();
    return look;
}

// Thirty slow looks bring slowFor to exactly 15.0, which is not yet over the limit, so the car is
// counted on the 31st in a row, at 15.5 s. A single look that finds it faster, held or inactive
// starts the stretch again.
void StuckWatch::CountStuck(Watched& w, const Look& look) {
    if (!look.active || look.held || look.speed >= kSlow) {
        w.slowFor = 0.0f;
        w.counted = false;
        return;
    }
    w.slowFor += kLook;
    if (w.slowFor > kStuckAfter && !w.counted) {
        w.counted = true;
        ++stuckEvents_;
        game::RunFigures::CountStuckEvent();
    }
}

// Distance is taken from where the stay began, not from the last look, so a car creeping 1 m at a
// time still ends its stay once it is over 4 m away. Height is left out.
void StuckWatch::CountJam(Watched& w, const Look& look) {
    const engine::Vector3 d = look.position - w.spot;
    if (!look.active || !w.staying || glm::length(engine::Vector3(d.x, 0.0f, d.z)) > kJamRadius) {
        // An inactive car ends its stay, so its next active look begins a new one even at the same
        // place.
        w.staying = look.active;
        w.spot = look.position;
        w.stayFor = 0.0f;
        w.jamCounted = false;
        return;
    }
    // Tested after the distance, so a signal pauses stayFor without clearing it, while a held car
    // that has moved off still starts a new stay.
    if (look.held) return;  // a red signal holds it: not a jam, whatever the clock says
    w.stayFor += kLook;
    if (w.stayFor <= kJamAfter) return;
    // The 240th counted look reaches 120.0 and returns above. The 241st adds all 120.5 s at once
    // and each later one adds 0.5 s, so no part of the stay is lost or added twice.
    const double seconds = w.jamCounted ? kLook : w.stayFor;  // the whole stay, once it is a jam
    // Must come before jamCounted is set, as that flag limits the log to one line per stay.
    if (!w.jamCounted) LogJam(w, look);
    w.jamCounted = true;
    (w.civil ? jamCivil_ : jamRacers_) += seconds;
    game::RunFigures::CountJamSeconds(seconds);
}

// One line per jam, so a long run's log says where the traffic locks up and why.
void StuckWatch::LogJam(const Watched& w, const Look& look) {
    const engine::Component* car = w.car.Get();
    if (!car) return;
    std::string why = "racer";
    if (const auto* racer = dynamic_cast<const RacerAI*>(car)) {
        why = std::string("racer, ") + LaneFollower::ReasonName(racer->lane.stopReason);
        if (racer->InChase()) why += ", chased";
        if (racer->reversing) why += ", reversing";
        if (const RoadPoint* target = racer->lane.currentTarget.Get())
            why += engine::Format(", driving to ({0}, {1}) of grade {2}", std::lround(target->transform().position().x),
                                  std::lround(target->transform().position().z), target->speed);
        // Rounds to one decimal: 0.1834 is scaled to 1.834, rounded to 2 and printed as 0.2.
        if (racer->rb) why += engine::Format(" at {0} m/s", std::round(glm::length(racer->rb->velocity()) * 10.0f) / 10.0f);
    } else if (const auto* civil = dynamic_cast<const Vehicle*>(car)) {
        why = LaneFollower::ReasonName(civil->lane.stopReason);
        if (const Vehicle* ahead = civil->CarAhead()) why += ", behind " + ahead->name() + " (" + LaneFollower::ReasonName(ahead->lane.stopReason) + ")";
        else if (civil->hit.collider) why += ", facing " + civil->hit.collider->transform().root()->gameObject().name();
    }
    engine::Debug::Log(engine::Format("StuckWatch : {0} jammed at ({1}, {2}) since {3} s: {4}", car->name(),
                                      std::lround(look.position.x), std::lround(look.position.z),
                                      std::lround(engine::Time::timeAsDouble() - double(w.stayFor)), why));
}

// Each car must point at the other, so b is tested against the reversed direction. Two cars in a
// queue fail, since the front one looks away. The lower distance limit also prevents a division by
// zero.
bool StuckWatch::Facing(const Look& a, const Look& b) {
    engine::Vector3 ab = b.position - a.position;
    ab.y = 0.0f;
    const float distance = glm::length(ab);
    if (distance < 1e-3f || distance > kStandoffReach) return false;
    ab /= distance;
    const float cone = 0.8f;  // within about 37 degrees of straight ahead
    return glm::dot(a.forward, ab) > cone && glm::dot(b.forward, -ab) > cone;
}

void StuckWatch::CountStandoffs(const std::vector<Look>& looks) {
    for (size_t i = 0; i < looks.size(); ++i) {
        // Starting at i + 1 visits each pair once and keeps the smaller index first in its key.
        for (size_t j = i + 1; j < looks.size(); ++j) {
            const Look& a = looks[i];
            const Look& b = looks[j];
            const std::pair<size_t, size_t> key{i, j};
            const bool locked = a.active && b.active && a.speed < kStandoffSlow && b.speed < kStandoffSlow &&
                                Facing(a, b);
            if (!locked) {
                // With both entries gone, operator[] creates them afresh as 0 and false, so a
                // later standoff of the same pair is timed and counted anew.
                facing_.erase(key);
                standoffCounted_.erase(key);
                continue;
            }
            float& lasted = facing_[key];
            lasted += kLook;
            // Passed first on the 41st locked look, at 20.5 s.
            if (lasted > kStandoffAfter && !standoffCounted_[key]) {
                standoffCounted_[key] = true;
                ++standoffs_;
                game::RunFigures::CountStandoff();
                const engine::Component* first = watched_[i].car.Get();
                const engine::Component* second = watched_[j].car.Get();
                auto reason = [](const engine::Component* car) -> std::string {
                    if (const auto* civil = dynamic_cast<const Vehicle*>(car)) {
                        std::string r = LaneFollower::ReasonName(civil->lane.stopReason);
                        if (const RoadPoint* t = civil->lane.currentTarget.Get())
                            r += engine::Format(" driving to ({0}, {1}) of grade {2}", std::lround(t->transform().position().x),
                                                std::lround(t->transform().position().z), t->speed);
                        return r;
                    }
                    if (const auto* racer = dynamic_cast<const RacerAI*>(car))
                        return LaneFollower::ReasonName(racer->lane.stopReason);
                    return "none";
                };
                if (first && second)
                    engine::Debug::Log(engine::Format(
                        "StuckWatch : {0} at ({1}, {2}), {3}, and {4} at ({5}, {6}), {7}, in a standoff since {8} s",
                        first->name(), std::lround(a.position.x), std::lround(a.position.z), reason(first),
                        second->name(), std::lround(b.position.x), std::lround(b.position.z), reason(second),
                        std::lround(engine::Time::timeAsDouble() - double(lasted))));
            }
        }
    }
}

engine::Routine StuckWatch::Watch() {
    // The spawner puts the civil cars in at the end of the first frame.
    co_await engine::Wait::Seconds(1.0f);
    int civil = 0;
    for (Vehicle* car : scene().FindAll<Vehicle>(true)) {
        Watched w;
        w.car = car;
        w.body = car->GetComponent<engine::Rigidbody>();
        w.civil = true;
        watched_.push_back(w);
        ++civil;
    }
    // civil stays false here, which sends a racer's jam time to jamRacers_.
    for (RacerAI* racer : scene().FindAll<RacerAI>(true)) {
        Watched w;
        w.car = racer;
        w.body = racer->rb;
        watched_.push_back(w);
    }
    game::RunFigures::SetCivilCars(civil);
    std::vector<Look> looks(watched_.size());
    for (;;) {
        co_await engine::Wait::Seconds(kLook);
        for (size_t i = 0; i < watched_.size(); ++i) {
            looks[i] = LookAt(watched_[i]);
            CountStuck(watched_[i], looks[i]);
            CountJam(watched_[i], looks[i]);
        }
        // Runs after the loop because a pair needs both looks from the same round.
        CountStandoffs(looks);
    }
}

}  // namespace game
