#pragma once
// Multicast callbacks. Handlers run in the order they were added, synchronously, inside Raise;
// a handler added twice runs twice; Remove takes the first match; raising with no handler does
// nothing. Raise calls a snapshot, so handlers may add or remove handlers while it runs.
//
//   OnChaseEnded.Add(this, &RacerAI::ChaseEnded);  ...  OnChaseEnded.Remove(this, &RacerAI::ChaseEnded);
//   int token = OnLevel.Add([](int level) { ... });  ...  OnLevel.Remove(token);
//
// A handler whose owner is a scene object that has since been freed is skipped, so a forgotten
// Remove can never call into freed memory.
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Token = int;

    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        Handler h;
        h.owner = owner;
        h.SetMethod(method);
        if constexpr (std::is_base_of_v<Object, T>) h.life = static_cast<const Object*>(owner)->Life();
        h.fn = [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); };
        h.token = nextToken_++;
        handlers_.push_back(std::move(h));
    }

    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        Handler probe;
        probe.SetMethod(method);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->owner == static_cast<const void*>(owner) && it->SameMethod(probe)) {
                handlers_.erase(it);
                return;
            }
        }
    }

    // A plain callable; keep the token to remove it.
    template <class F>
    Token Add(F&& callable) {
        Handler h;
        h.fn = std::function<void(Args...)>(std::forward<F>(callable));
        h.token = nextToken_++;
        handlers_.push_back(std::move(h));
        return handlers_.back().token;
    }

    void Remove(Token token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->token == token) {
                handlers_.erase(it);
                return;
            }
        }
    }

    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) {
            if (h.life && !h.life->alive) continue;
            h.fn(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    void Clear() { handlers_.clear(); }
    int Count() const { return int(handlers_.size()); }
    bool Empty() const { return handlers_.empty(); }

private:
    struct Handler {
        const void* owner = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        size_t methodSize = 0;
        std::shared_ptr<LifeToken> life;
        std::function<void(Args...)> fn;
        Token token = 0;

        template <class M>
        void SetMethod(M m) {
            static_assert(sizeof(M) <= sizeof(method), "member pointer too large");
            std::memcpy(method, &m, sizeof(M));
            methodSize = sizeof(M);
        }
        bool SameMethod(const Handler& o) const {
            return methodSize != 0 && methodSize == o.methodSize && std::memcmp(method, o.method, methodSize) == 0;
        }
    };
    std::vector<Handler> handlers_;
    Token nextToken_ = 1;
};

}  // namespace engine
