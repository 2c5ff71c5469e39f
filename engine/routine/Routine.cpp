/*
 * Connects co_await to the scheduler. A Wait function only fills in a WaitSpec; when the routine
 * awaits it, await_suspend finds the routine's state through its promise and registers the spec
 * there. RoutineScheduler::Start must have set that state before the first resume. Awaiting
 * another routine starts it as a routine of its own and registers a wait for its end.
 */
#include "engine/routine/Routine.h"

#include <cmath>

#include "engine/routine/RoutinePool.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) {
    return RoutinePool::Allocate(size);
}

// The size must match the one given to operator new, since the pool picks its free list by it.
void Routine::promise_type::operator delete(void* frame, std::size_t size) {
    RoutinePool::Free(frame, size);
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* state = h.promise().state;
    state->scheduler->Register(*state, std::move(spec));
}

void Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState* state = parent.promise().state;
    // Start runs the child up to its first wait before it returns. The child gets the same owner,
    // so StopAll ends parent and child alike.
    RoutineHandle started = state->scheduler->Start(state->ownerRaw, std::move(child));
    WaitSpec spec;
    spec.kind = WaitSpec::Kind::Child;
    // The strong reference keeps the child's finished flag readable after the scheduler drops its
    // entry. An invalid child gives null here, which Ready takes as ended.
    spec.child = started.Lock();
    state->scheduler->Register(*state, std::move(spec));
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->cancelled;
}

namespace Wait {
static WaitAwaiter Make(WaitSpec::Kind kind, double seconds = 0.0) {
    WaitAwaiter w;
    w.spec.kind = kind;
    // A NaN or infinite time would give a deadline that is never reached; as zero it waits until
    // the next frame.
    w.spec.duration = std::isfinite(seconds) ? seconds : 0.0;
    return w;
}
WaitAwaiter Seconds(float seconds) {
    return Make(WaitSpec::Kind::Seconds, seconds);
}
WaitAwaiter Realtime(float seconds) {
    return Make(WaitSpec::Kind::Realtime, seconds);
}
WaitAwaiter NextFrame() {
    return Make(WaitSpec::Kind::NextFrame);
}
WaitAwaiter FixedStep() {
    return Make(WaitSpec::Kind::FixedStep);
}
WaitAwaiter EndOfFrame() {
    return Make(WaitSpec::Kind::EndOfFrame);
}
WaitAwaiter Until(std::function<bool()> predicate) {
    WaitAwaiter w = Make(WaitSpec::Kind::Until);
    w.spec.predicate = std::move(predicate);
    return w;
}
WaitAwaiter While(std::function<bool()> predicate) {
    return Until([p = std::move(predicate)] { return !p(); });
}
}  // namespace Wait

}  // namespace engine
