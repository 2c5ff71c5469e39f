#pragma once
// The one-per-scene services of the loaded scene (the game record, the flow, the interface, the
// road network, the pools), reached through each class's Instance(). The scene's builder
// registers what it makes; a service it did not register (a scene put together by hand) is the
// first active one of its type in the scene, found on the first ask and remembered. A service
// freed since is looked for again. They go with the scene.
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/core/SceneState.h"

namespace game {

class GameServices : public SceneState {
public:
    explicit GameServices(engine::Scene& scene) : scene_(scene) {}

    // The loaded scene's services; none when no scene is loaded.
    static GameServices* Current();
    // The loaded scene's T, or none.
    template <class T>
    static T* Lookup() {
        GameServices* services = Current();
        return services ? services->Find<T>() : nullptr;
    }

    template <class T>
    T* Find() {
        Slot& slot = SlotOf(typeid(T));
        if (slot.life) return static_cast<T*>(slot.service);
        T* found = scene_.FindFirst<T>();
        Keep(slot, found);
        return found;
    }
    // The registered or remembered T, without looking.
    template <class T>
    T* Known() {
        Slot& slot = SlotOf(typeid(T));
        return slot.life ? static_cast<T*>(slot.service) : nullptr;
    }
    template <class T>
    void Register(T* service) {
        Keep(SlotOf(typeid(T)), service);
    }
    // Forgets `service` if it is the T known now.
    template <class T>
    void Forget(T* service) {
        Slot& slot = SlotOf(typeid(T));
        if (slot.life && slot.service == static_cast<void*>(service)) slot = Slot{slot.type, nullptr, nullptr};
    }

private:
    struct Slot {
        std::type_index type;
        engine::Ref<engine::Component> life;
        void* service = nullptr;
    };
    template <class T>
    static void Keep(Slot& slot, T* service) {
        engine::Component* component = nullptr;
        if constexpr (std::is_base_of_v<engine::Component, T>)
            component = service;
        else
            component = dynamic_cast<engine::Component*>(service);
        slot.life = component;
        slot.service = component ? static_cast<void*>(service) : nullptr;
    }
    Slot& SlotOf(std::type_index type);

    engine::Scene& scene_;
    std::vector<Slot> slots_;
};

}  // namespace game
