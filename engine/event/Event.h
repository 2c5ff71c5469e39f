#pragma once
// Multicast callbacks. Handlers run in the order they were added, synchronously, inside Raise;
// a handler added twice runs twice; Remove takes the first match; raising with no handler does
// nothing. Raise calls the handlers as they stood when it began, so handlers may add or remove
// handlers while it runs (the change takes effect from the next raise). The list is shared with
// a running raise rather than copied: a raise allocates nothing, and only a change made during
// one copies the list.
//
// A component listens through a Connection it keeps (engine/event/Connection.h), which takes its
// handler off again when it is dropped or destroyed:
//
//   chaseEnded_ = OnChaseEnded.Connect(this, &RacerAI::ChaseEnded);  ...  chaseEnded_.Disconnect();
//
// Add and Remove are the same without the connection (Remove compares like a delegate):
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

#include "engine/event/Connection.h"
#include "engine/event/LifeToken.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Token = int;

    Event() = default;
    // A copy starts with the same handlers; the original's connections stay with the original.
    Event(const Event& other) : handlers_(other.handlers_), nextToken_(other.nextToken_) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            Detach();
            handlers_ = other.handlers_;
            nextToken_ = other.nextToken_;
        }
        return *this;
    }
    // A moved event takes its connections along.
    Event(Event&& other) noexcept
        : handlers_(std::move(other.handlers_)), nextToken_(other.nextToken_), link_(std::move(other.link_)) {
        if (link_) link_->event = this;
    }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Detach();
            handlers_ = std::move(other.handlers_);
            nextToken_ = other.nextToken_;
            link_ = std::move(other.link_);
            if (link_) link_->event = this;
        }
        return *this;
    }
    ~Event() { Detach(); }

    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        Push(MemberHandler(owner, method));
    }
    template <class T>
    [[nodiscard]] Connection Connect(T* owner, void (T::*method)(Args...)) {
        return ConnectionTo(Push(MemberHandler(owner, method)));
    }

    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        Handler probe;
        probe.SetMethod(method);
        if (!handlers_) return;
        for (size_t i = 0; i < handlers_->size(); ++i) {
            const Handler& h = (*handlers_)[i];
            if (h.owner == static_cast<const void*>(owner) && h.SameMethod(probe)) {
                Erase(i);
                return;
            }
        }
    }

    // A plain callable; keep the token to remove it.
    template <class F>
    Token Add(F&& callable) {
        return Push(CallableHandler(std::forward<F>(callable)));
    }
    template <class F>
    [[nodiscard]] Connection Connect(F&& callable) {
        return ConnectionTo(Push(CallableHandler(std::forward<F>(callable))));
    }

    void Remove(Token token) {
        if (!handlers_) return;
        for (size_t i = 0; i < handlers_->size(); ++i) {
            if ((*handlers_)[i].token == token) {
                Erase(i);
                return;
            }
        }
    }

    void Raise(Args... args) const {
        if (!handlers_ || handlers_->empty()) return;
        // Holding the list keeps it as it is for this raise: a change meanwhile writes a copy
        // (and the event itself may go meanwhile: the list lives on until the raise ends).
        const std::shared_ptr<std::vector<Handler>> running = handlers_;
        for (const Handler& h : *running) {
            if (h.life && !h.life->alive) continue;
            if (h.call)
                h.call(h, args...);
            else
                h.fn(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    void Clear() {
        if (link_) ++link_->clears;
        handlers_.reset();
    }
    int Count() const { return handlers_ ? int(handlers_->size()) : 0; }
    bool Empty() const { return !handlers_ || handlers_->empty(); }

private:
    struct Handler {
        const void* owner = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        size_t methodSize = 0;
        void (*call)(const Handler&, Args...) = nullptr;  // a member handler: the method on the owner
        std::shared_ptr<LifeToken> life;
        std::function<void(Args...)> fn;  // a plain callable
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

    // The owner and its method are kept in the handler itself, so adding one allocates nothing
    // beyond the list's own growth.
    template <class T>
    static Handler MemberHandler(T* owner, void (T::*method)(Args...)) {
        Handler h;
        h.owner = owner;
        h.SetMethod(method);
        if constexpr (HasLifeToken<T>) h.life = static_cast<const T*>(owner)->Life();
        h.call = &CallMember<T>;
        return h;
    }
    template <class T>
    static void CallMember(const Handler& h, Args... args) {
        void (T::*method)(Args...) = nullptr;
        std::memcpy(&method, h.method, sizeof(method));
        (static_cast<T*>(const_cast<void*>(h.owner))->*method)(std::forward<Args>(args)...);
    }
    template <class F>
    static Handler CallableHandler(F&& callable) {
        Handler h;
        h.fn = std::function<void(Args...)>(std::forward<F>(callable));
        return h;
    }

    Token Push(Handler h) {
        h.token = nextToken_++;
        auto& list = Writable();
        list.push_back(std::move(h));
        return list.back().token;
    }
    // The handler leaves the list before it is destroyed, so whatever its callable held may
    // disconnect from this event as it goes.
    void Erase(size_t i) {
        auto& list = Writable();
        const Handler gone = std::move(list[i]);
        list.erase(list.begin() + long(i));
    }

    Connection ConnectionTo(Token token) {
        if (!link_) {
            link_ = std::make_shared<detail::EventLink>();
            link_->event = this;
            link_->remove = [](void* event, int t) { static_cast<Event*>(event)->Remove(Token(t)); };
        }
        return Connection(link_, token);
    }
    // Leaves the connections made so far with nothing to take off.
    void Detach() {
        if (!link_) return;
        link_->event = nullptr;
        link_.reset();
    }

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
    std::shared_ptr<detail::EventLink> link_;  // shared with the connections, made at the first Connect
};

}  // namespace engine
