#pragma once
// Which per-frame hooks a component class overrides, worked out when the component is added, so
// the scene calls FixedUpdate, Update and LateUpdate only on the components that have one: most
// of a city (mesh renderers, road points, colliders) has none.
#include <type_traits>

namespace engine {

class Component;

struct ComponentHooks {
    enum : unsigned { kFixedUpdate = 1u, kUpdate = 2u, kLateUpdate = 4u, kAll = 7u };

    // A hook the class does not make visible here (declared private or protected) counts as
    // overridden: calling an empty hook costs time, skipping a real one would break the game.
    template <class T>
    static constexpr unsigned Of() {
        unsigned hooks = 0;
        if constexpr (requires { &T::FixedUpdate; }) {
            if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kFixedUpdate;
        } else {
            hooks |= kFixedUpdate;
        }
        if constexpr (requires { &T::Update; }) {
            if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kUpdate;
        } else {
            hooks |= kUpdate;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kLateUpdate;
        } else {
            hooks |= kLateUpdate;
        }
        return hooks;
    }
};

}  // namespace engine
