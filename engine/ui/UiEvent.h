#pragma once
// The listener list of a button, toggle or slider. Listeners set by the scene ("persistent")
// and listeners added at run time are kept apart, so RemoveAllListeners takes only the
// run-time ones, as a screen that re-binds its buttons wants. Invoke calls a snapshot, scene
// listeners first, so a listener may remove itself or others while its own call runs.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // A run-time listener; returns a token for RemoveListener.
    int AddListener(Listener listener) {
        runtime_.push_back({++nextToken_, std::move(listener)});
        return nextToken_;
    }
    void RemoveListener(int token) {
        for (auto it = runtime_.begin(); it != runtime_.end(); ++it)
            if (it->token == token) {
                runtime_.erase(it);
                return;
            }
    }
    // Removes every run-time listener; the scene's stay.
    void RemoveAllListeners() { runtime_.clear(); }

    // A listener wired by the scene builder.
    void AddPersistentListener(Listener listener) { persistent_.push_back(std::move(listener)); }
    int GetPersistentEventCount() const { return int(persistent_.size()); }
    int RuntimeListenerCount() const { return int(runtime_.size()); }

    void Invoke(Args... args) {
        std::vector<Listener> snapshot = persistent_;
        for (auto& e : runtime_) snapshot.push_back(e.fn);
        for (auto& fn : snapshot)
            if (fn) fn(args...);
    }

private:
    struct Entry {
        int token;
        Listener fn;
    };
    std::vector<Listener> persistent_;
    std::vector<Entry> runtime_;
    int nextToken_ = 0;
};

}  // namespace engine
