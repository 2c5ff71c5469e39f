#pragma once
// Runs the timed routines of one scene, at the moments of the frame where their waits end.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineOwner.h"

namespace engine {

struct RoutineState {
    class RoutineScheduler* scheduler = nullptr;
    RoutineOwner* ownerRaw = nullptr;  // identity for StopAll, valid while the routine lives
    std::shared_ptr<LifeToken> ownerLife;
    // The owner, or none once it has been freed.
    RoutineOwner* owner() const { return ownerLife && ownerLife->alive ? ownerRaw : nullptr; }
    Routine::Handle handle{};
    WaitSpec wait;
    double deadline = 0.0;
    long registeredFrame = 0;
    long registeredFixedStep = 0;
    long registeredPass = 0;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine to its first wait at once.
    RoutineHandle Start(RoutineOwner* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(RoutineOwner* owner);
    void StopEverything();

    void ResumeFixedStep();
    void ResumeUpdate();
    void ResumeEndOfFrame();

    int Count() const;  // routines still running (for tests)

    // Called by WaitAwaiter when a routine suspends.
    void Register(RoutineState& state, WaitSpec spec);

private:
    enum class Pass { FixedStep, Update, EndOfFrame };
    void RunPass(Pass pass);
    bool Ready(const RoutineState& s, Pass pass) const;
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(RoutineState& s);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> routines_;
    long pass_ = 0;
    int depth_ = 0;
};

}  // namespace engine
