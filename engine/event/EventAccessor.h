#pragma once
// A stateless stand-in for an event that lives elsewhere: in a system of the loaded scene, or in
// a holder of the whole run. Every call goes on to the event `Source()` returns at the moment of
// the call, with the event's own syntax, so a class can keep a class-wide name for an event it
// does not own:
//
//   static constexpr engine::EventAccessor<&ChaseState::Ended> OnChaseEnded{};
//   ...  RacerChaser::OnChaseEnded.Add(this, &GameUI::OnChaseEnded);
#include <utility>

namespace engine {

template <auto Source>
class EventAccessor {
public:
    // The event the calls reach now.
    static auto& Get() { return Source(); }

    template <class... A>
    decltype(auto) Add(A&&... a) const {
        return Get().Add(std::forward<A>(a)...);
    }
    template <class... A>
    decltype(auto) Remove(A&&... a) const {
        return Get().Remove(std::forward<A>(a)...);
    }
    template <class... A>
    decltype(auto) Connect(A&&... a) const {
        return Get().Connect(std::forward<A>(a)...);
    }
    template <class... A>
    decltype(auto) Raise(A&&... a) const {
        return Get().Raise(std::forward<A>(a)...);
    }
    template <class... A>
    decltype(auto) Invoke(A&&... a) const {
        return Get().Invoke(std::forward<A>(a)...);
    }
    template <class... A>
    decltype(auto) operator()(A&&... a) const {
        return Get()(std::forward<A>(a)...);
    }
    template <class... A>
    decltype(auto) Clear(A&&... a) const {
        return Get().Clear(std::forward<A>(a)...);
    }
    decltype(auto) Count() const { return Get().Count(); }
    decltype(auto) Empty() const { return Get().Empty(); }
};

}  // namespace engine
