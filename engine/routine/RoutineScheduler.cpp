/*
 * Keeps the started routines in one list and resumes those whose wait is over. Start runs a
 * routine to its first wait, its awaiter calls Register, and each pass asks Ready and then calls
 * Resume, until Finish destroys the frame. Stopping sets cancelled; a routine in the middle of a
 * step is finished only after that step. Finished entries stay listed until Compact, which runs
 * when depth_ is back at zero, because passes walk the list by index.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/routine/RoutinePool.h"
#include "engine/time/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

// The owner as an error line names it; "a removed component" once it is gone.
static std::string OwnerName(const RoutineState& s) {
    const RoutineOwner* owner = s.owner();
    return owner ? owner->RoutineOwnerName() : "a removed component";
}

RoutineHandle RoutineScheduler::Start(RoutineOwner* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::allocate_shared<RoutineState>(RoutinePool::Allocator<RoutineState>());
    state->scheduler = this;
    state->ownerRaw = owner;
    if (owner) state->ownerLife = owner->RoutineOwnerLife();
    state->handle = routine.Release();
    // Must come before Resume: the first co_await reads this pointer to find the scheduler.
    state->handle.promise().state = state.get();
    // Listed before its first step, so that a StopAll made during that step finds it.
    routines_.push_back(state);
    Resume(state);  // up to the first wait
    return RoutineHandle(state);
}

// Notes when the wait began, for Ready to compare with. Seconds(5) asked for at game time 12 gets
// the deadline 17, on the clock that its kind follows.
void RoutineScheduler::Register(RoutineState& s, WaitSpec spec) {
    s.wait = std::move(spec);
    s.registeredFrame = Time::frameCount();
    s.registeredFixedStep = Time::fixedStepCount();
    s.registeredPass = pass_;
    if (s.wait.kind == WaitSpec::Kind::Seconds) s.deadline = Time::timeAsDouble() + s.wait.duration;
    if (s.wait.kind == WaitSpec::Kind::Realtime) s.deadline = Time::realtimeAsDouble() + s.wait.duration;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto s = handle.Lock();
    if (!s || s->scheduler != this || s->finished) return;
    s->cancelled = true;
    // A routine that stops itself is still executing, and its frame cannot be destroyed under it;
    // Resume finishes it once it suspends.
    if (!s->running) Finish(*s);
}

void RoutineScheduler::StopAll(RoutineOwner* owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto& s = routines_[i];
        if (s->ownerRaw == owner && !s->finished) {
            s->cancelled = true;
            if (!s->running) Finish(*s);
        }
    }
    // Inside a pass or a step the entries must keep their places, so the outermost RunPass, or a
    // later call at depth zero, clears them out.
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopEverything() {
    for (auto& s : routines_) {
        s->cancelled = true;
        if (!s->running) Finish(*s);
    }
    if (depth_ == 0) Compact();
}

int RoutineScheduler::Count() const {
    int n = 0;
    // Stopped routines may still be listed here, so the list's size would count too many.
    for (auto& s : routines_)
        if (!s->finished && !s->cancelled) ++n;
    return n;
}

bool RoutineScheduler::Ready(const RoutineState& s, Pass pass) const {
    using K = WaitSpec::Kind;
    if (s.finished || s.cancelled || s.running) return false;
    switch (s.wait.kind) {
        case K::FixedStep:
            return pass == Pass::FixedStep && Time::fixedStepCount() > s.registeredFixedStep;
        case K::EndOfFrame:
            // Compares passes, not frames: a wait registered in pass 7 is ready in an end-of-frame
            // pass numbered 8 or later, which lets one begun during an update resume in the
            // end-of-frame pass that follows.
            return pass == Pass::EndOfFrame && pass_ > s.registeredPass;
        case K::NextFrame:
            return pass == Pass::Update && Time::frameCount() > s.registeredFrame;
        case K::Seconds:
            // Both tests are needed: a zero wait begun in frame 100 has already met its deadline,
            // yet resumes in frame 101 at the earliest.
            return pass == Pass::Update && Time::frameCount() > s.registeredFrame && Time::timeAsDouble() >= s.deadline;
        case K::Realtime:
            return pass == Pass::Update && Time::frameCount() > s.registeredFrame &&
                   Time::realtimeAsDouble() >= s.deadline;
        case K::Until:
            // The predicate comes last, so it is not called in the frame that registered it or in
            // other kinds of pass. An empty one counts as true.
            return pass == Pass::Update && Time::frameCount() > s.registeredFrame &&
                   (!s.wait.predicate || s.wait.predicate());
        case K::Child:
            // A stopped child is finished too, so its parent goes on.
            return pass == Pass::Update && Time::frameCount() > s.registeredFrame &&
                   (!s.wait.child || s.wait.child->finished);
        case K::None:
            return false;
    }
    return false;
}

void RoutineScheduler::RunPass(Pass pass) {
    ++pass_;
    ++depth_;
    // Routines started during the pass have already run their first step; they wait for the next.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, because a resumed routine may start others and make the vector move its
        // elements.
        std::shared_ptr<RoutineState> s = routines_[i];
        bool ready = false;
        try {
            ready = Ready(*s, pass);
        } catch (const std::exception& e) {
            // Logs the error and ends this routine alone; ready is still false, so the loop goes
            // on to the next one.
            Debug::LogError(Format("{0} threw in a routine's wait condition: {1}", OwnerName(*s), e.what()));
            s->cancelled = true;
            Finish(*s);
        }
        if (!ready) continue;
        const RoutineOwner* owner = s->owner();
        // An inactive owner ends its routines for good here; they do not pause and go on later.
        if (!owner || !owner->RoutinesMayRun()) {
            s->cancelled = true;
            Finish(*s);
            continue;
        }
        Resume(s);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    // Cleared before the step, because the step's own co_await registers the next wait. A leftover
    // spec would be taken for a new one.
    s->wait = WaitSpec{};
    s->running = true;
    ++depth_;
    s->handle.resume();
    --depth_;
    s->running = false;
    // The frame outlives the routine's end because final_suspend suspends, so the promise can be
    // read here, but not after Finish.
    auto& promise = s->handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Debug::LogError(Format("{0} threw in a routine: {1}", OwnerName(*s), e.what()));
        } catch (...) {
            Debug::LogError(Format("{0} threw in a routine", OwnerName(*s)));
        }
        promise.error = nullptr;
        Finish(*s);
        return;
    }
    // The cancelled test catches a routine that was stopped during its own step.
    if (s->handle.done() || s->cancelled) Finish(*s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.finished) return;
    // The flag is set and the handle cleared before destroy, because destroying the frame runs its
    // locals' destructors, and a stop made from one of them must not destroy it twice.
    s.finished = true;
    // Lets go of an awaited child without stopping it; the child has its own entry and runs on.
    s.wait = WaitSpec{};
    if (s.handle) {
        auto h = s.handle;
        s.handle = {};
        h.destroy();
    }
}

// Call only at depth zero: erasing shifts later entries, and a pass in progress would skip some or
// run past the end.
void RoutineScheduler::Compact() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::shared_ptr<RoutineState>& s) { return s->finished; }),
                    routines_.end());
}

void RoutineScheduler::ResumeFixedStep() {
    RunPass(Pass::FixedStep);
}
void RoutineScheduler::ResumeUpdate() {
    RunPass(Pass::Update);
}
void RoutineScheduler::ResumeEndOfFrame() {
    RunPass(Pass::EndOfFrame);
}

}  // namespace engine
