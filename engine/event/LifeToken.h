#pragma once
// A flag an object shares with whoever keeps hold of it from afar: it reads false once the
// object is freed. Every scene object and component carries one (engine::Object); an event skips
// a handler whose owner's flag has gone false, and a routine whose owner's has ends.
#include <memory>

namespace engine {

struct LifeToken {
    bool alive = true;
};

// Whether a T hands out its life token (scene objects and components do, through Life()).
template <class T>
concept HasLifeToken = requires(const T& t) {
    t.Life();
};

}  // namespace engine
