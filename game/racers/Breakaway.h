#pragma once
// How long a chased racer puts up with the chase before it floors it and pulls away. The clock
// starts full when the chase starts and runs down in game time; a hit puts time back for how
// well it was timed (a x12 fills it again, a hit of `weakHit` or less puts nothing back), so a
// player who waits
// or keeps missing sees the racer break away, and one who keeps landing good hits never does.
// A racer whose clock ran out breaks away until a hit puts time back on it. A clock of 0 s (the
// early levels) never runs out.
namespace game {

class Breakaway {
public:
    static constexpr int kBestMultiplier = 12;  // the hit that fills the clock

    void Start(float seconds, int weakHit);
    void Stop();
    void Tick(float dt);
    void OnHit(int multiplier);

    bool Running() const { return running_ && full_ > 0.0f; }
    // The clock ran out: the racer is pulling away.
    bool BreakingAway() const { return Running() && left_ <= 0.0f; }
    // It breaks away within `lead` seconds (or already does).
    bool Warning(float lead) const { return Running() && left_ <= lead; }
    float Left() const { return left_; }

private:
    bool running_ = false;
    float full_ = 0.0f;
    float left_ = 0.0f;
    int weakHit_ = 0;
};

}  // namespace game
