#pragma once
// Counts, for the run report, the cars that get stuck, jammed or locked in a standoff, and says
// how many civil cars the city has. It reads why each civil car stands (its lane follower's stop
// reason), so a car held by a red signal, or queued behind one that is, is never taken for stuck.
//   stuck: slower than 0.2 m/s for more than 15 s while nothing holds it (once per stretch);
//   jammed: kept within 4 m of one spot for over 2 minutes, not counting the time a red signal
//           held it (the car-seconds of each such stay, all of it);
//   standoff: two cars facing each other within 12 m, both stopped, for over 20 s (once a stretch).
// Racers ignore signals, so nothing but a wreck or the game holding them still (the first
// lesson's racer, a wreck being rebuilt) excuses them.
#include <map>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

class StuckWatch : public engine::Component {
public:
    static constexpr float kSlow = 0.2f;           // m/s
    static constexpr float kStuckAfter = 15.0f;    // s
    static constexpr float kLook = 0.5f;           // s between looks
    static constexpr float kJamRadius = 4.0f;      // m from the spot where a stay began
    static constexpr float kJamAfter = 120.0f;     // s
    static constexpr float kStandoffReach = 12.0f; // m between two cars facing each other
    static constexpr float kStandoffSlow = 0.5f;   // m/s: stopped, give or take a nudge
    static constexpr float kStandoffAfter = 20.0f; // s

    void Start() override;
    void OnDestroy() override;

    int stuckEvents() const { return stuckEvents_; }
    double jamCarSeconds() const { return jamCivil_ + jamRacers_; }
    int standoffs() const { return standoffs_; }

private:
    struct Watched {
        engine::Ref<engine::Component> car;  // a Vehicle or a RacerAI
        engine::Rigidbody* body = nullptr;
        bool civil = false;
        float slowFor = 0.0f;
        bool counted = false;
        engine::Vector3 spot{0.0f};  // where the current stay began
        bool staying = false;
        float stayFor = 0.0f;  // seconds of the stay not excused by a signal
        bool jamCounted = false;
    };
    // What one look at a car finds.
    struct Look {
        bool active = false;  // on the road and not a wreck
        bool held = false;    // by a red signal, at the head of its queue or behind such a car
        float speed = 0.0f;
        engine::Vector3 position{0.0f};
        engine::Vector3 forward{0.0f};
    };
    engine::Routine Watch();
    static Look LookAt(const Watched& w);
    void CountStuck(Watched& w, const Look& look);
    void CountJam(Watched& w, const Look& look);
    void CountStandoffs(const std::vector<Look>& looks);
    static bool Facing(const Look& a, const Look& b);
    static void LogJam(const Watched& w, const Look& look);

    std::vector<Watched> watched_;
    std::map<std::pair<size_t, size_t>, float> facing_;  // pairs facing each other, stopped: for how long
    std::map<std::pair<size_t, size_t>, bool> standoffCounted_;
    int stuckEvents_ = 0;
    double jamCivil_ = 0.0;
    double jamRacers_ = 0.0;
    int standoffs_ = 0;
};

}  // namespace game
