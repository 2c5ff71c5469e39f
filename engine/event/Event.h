#pragma once
// Multicast callbacks. Handlers run in the order they were added, synchronously, inside Raise;
// a handler added twice runs twice; Remove takes the first match; raising with no handler does
// nothing. Raise calls the handlers as they stood when it began, so handlers may add or remove
// handlers while it runs (the change takes effect from the next raise). The list is shared with
// a running raise rather than copied: a raise allocates nothing, and only a change made during
// one copies the list.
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

#include "engine/event/LifeToken.h"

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
        if constexpr (HasLifeToken<T>) h.life = owner->Life();
        h.fn = [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); };
        h.token = nextToken_++;
        Writable().push_back(std::move(h));
    }

    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        Handler probe;
        probe.SetMethod(method);
        if (!handlers_) return;
        for (size_t i = 0; i < handlers_->size(); ++i) {
            const Handler& h = (*handlers_)[i];
            if (h.owner == static_cast<const void*>(owner) && h.SameMethod(probe)) {
                auto& list = Writable();
                list.erase(list.begin() + long(i));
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
        auto& list = Writable();
        list.push_back(std::move(h));
        return list.back().token;
    }

    void Remove(Token token) {
        if (!handlers_) return;
        for (size_t i = 0; i < handlers_->size(); ++i) {
            if ((*handlers_)[i].token == token) {
                auto& list = Writable();
                list.erase(list.begin() + long(i));
                return;
            }
        }
    }

    void Raise(Args... args) const {
        if (!handlers_ || handlers_->empty()) return;
        // Holding the list keeps it as it is for this raise: a change meanwhile writes a copy.
        const std::shared_ptr<std::vector<Handler>> running = handlers_;
        for (const Handler& h : *running) {
            if (h.life && !h.life->alive) continue;
            h.fn(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    void Clear() { handlers_.reset(); }
    int Count() const { return handlers_ ? int(handlers_->size()) : 0; }
    bool Empty() const { return !handlers_ || handlers_->empty(); }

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
    // The list to change: a fresh copy while a raise (or a copied event) still holds this one.
    std::vector<Handler>& Writable() {
        if (!handlers_)
            handlers_ = std::make_shared<std::vector<Handler>>();
        else if (handlers_.use_count() > 1)
            handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
        return *handlers_;
    }
    std::shared_ptr<std::vector<Handler>> handlers_;
    Token nextToken_ = 1;
};

}  // namespace engine
