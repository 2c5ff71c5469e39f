#pragma once
// Timed routines: C++20 coroutines that a component starts with StartRoutine and that wait with
//
//   co_await Wait::Seconds(5);       game time (follows Time::timeScale)
//   co_await Wait::Realtime(0.2f);   unscaled time
//   co_await Wait::NextFrame();
//   co_await Wait::FixedStep();
//   co_await Wait::EndOfFrame();
//   co_await Wait::Until([this] { return done; });
//   co_await OtherRoutine();         runs it to its end first
//
// Every wait yields at least once (a frame, or a fixed step), so a routine that waits zero or
// negative seconds in a loop advances one frame at a time instead of spinning inside one.
// Write routines as member functions: a lambda's captures die before the routine resumes.
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/routine/Coroutine.h"

namespace engine {

struct RoutineState;

struct WaitSpec {
    enum class Kind { None, NextFrame, FixedStep, EndOfFrame, Seconds, Realtime, Until, Child };
    Kind kind = Kind::None;
    double duration = 0.0;  // seconds, for Seconds and Realtime
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames come from the routine pool (engine/routine/RoutinePool).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return bool(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await a routine: it starts at once on the same component, and the caller resumes
    // (at the earliest on the next frame) when it has ended.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_{};
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// What a wait does when awaited: records itself on the running routine.
struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

namespace Wait {
WaitAwaiter Seconds(float seconds);
WaitAwaiter Realtime(float seconds);
WaitAwaiter NextFrame();
WaitAwaiter FixedStep();
WaitAwaiter EndOfFrame();
WaitAwaiter Until(std::function<bool()> predicate);
WaitAwaiter While(std::function<bool()> predicate);
}  // namespace Wait

// A handle to a started routine; it reads as not running once the routine ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
