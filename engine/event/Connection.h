#pragma once
// One handler on an Event, held for as long as the holder wants it: destroying the connection
// (or Disconnect) takes the handler off its event. A component keeps one as a member, connects
// where it starts listening and disconnects where it stops:
//
//   chaseEnded_ = RacerChaser::OnChaseEnded.Connect(this, &GameUI::OnChaseEnded);  ...  chaseEnded_.Disconnect();
//
// A connection may outlive its event (a scene's event freed at unload, a class-wide one at exit):
// it then reads as not connected and disconnecting does nothing. Disconnecting during a raise of
// the same event follows the event's rule: the raise under way still calls the handler, the next
// one does not. A default-constructed or moved-from connection holds nothing.
#include <memory>
#include <utility>

namespace engine {

template <class... Args>
class Event;

namespace detail {

// What an event and its connections share: the event's address while it lives, and how to take
// a handler off it. One per event, made at its first Connect, so a connect allocates nothing more.
struct EventLink {
    void* event = nullptr;  // null once the event is gone
    void (*remove)(void* event, int token) = nullptr;
    unsigned clears = 0;  // the event's clears (or reassignments): each leaves older connections nothing
};

}  // namespace detail

class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept
        : link_(std::move(other.link_)), token_(other.token_), clears_(other.clears_) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            link_ = std::move(other.link_);
            token_ = other.token_;
            clears_ = other.clears_;
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    // Takes the handler off its event; again, or on an empty connection, it does nothing.
    void Disconnect() {
        if (!link_) return;
        const std::shared_ptr<detail::EventLink> link = std::move(link_);
        if (link->event && link->clears == clears_) link->remove(link->event, token_);
    }
    // The handler is still on its event: not disconnected, and the event neither gone nor
    // cleared since. (A handler taken off by the event's own Remove is not seen here.)
    bool Connected() const { return link_ && link_->event && link_->clears == clears_; }

private:
    template <class... Args>
    friend class Event;
    Connection(std::shared_ptr<detail::EventLink> link, int token)
        : link_(std::move(link)), token_(token), clears_(link_->clears) {}

    std::shared_ptr<detail::EventLink> link_;
    int token_ = 0;
    unsigned clears_ = 0;
};

}  // namespace engine
