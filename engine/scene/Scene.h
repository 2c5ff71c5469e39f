#pragma once
// A scene owns its objects, runs their components in creation order each phase of the frame
// (only those whose class has that hook), and frees destroyed objects at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name = "Scene", int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // A new object at the origin, active, under `parent` when given.
    GameObject* Create(const std::string& name, Transform* parent = nullptr);

    // While a construction scope is open, added components wait: their Awake and OnEnable run,
    // in creation order, when the outermost scope closes. Scene and prefab building use it so
    // that Awake sees every field the builder set.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Scene& scene) : scene_(scene) { ++scene_.constructionDepth_; }
        ~ConstructionScope() { scene_.EndConstruction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Scene& scene_;
    };
    bool constructing() const { return constructionDepth_ > 0; }

    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    // Frees the object (with its children) or the component at the end of this frame, or
    // `delay` seconds of game time later.
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);

    // The first component of type T on an object active in the hierarchy, in creation order.
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (c->IsDestroying()) continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (c->IsDestroying()) continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    // The first object with this name (active or not); none when there is none.
    GameObject* FindObject(const std::string& name) const;

    const std::vector<GameObject*>& roots() const { return roots_; }
    int RootIndex(const GameObject* object) const;
    size_t objectCount() const { return objects_.size(); }

    template <class T>
    T& System() {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.system);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        AddSystem(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    RoutineScheduler& routines() { return routines_; }

    // --- the frame, in the order the application calls it ---
    void RunStarts();
    void RunBeginFrame();  // systems' start of the frame (the interface's presses)
    void RunFixedStep();   // FixedUpdate, fixed-step routines, systems (physics)
    void RunUpdate();      // Update, routines, systems (tweens)
    void RunLateUpdate();
    void RunEndOfFrame();  // end-of-frame routines, systems, delayed and requested destroys
    // Frees everything: OnDisable and OnDestroy of every component, then the objects.
    void Unload();

    // Calls one hook of a component, logging (not passing on) what it throws.
    static void Invoke(Component* component, void (Component::*hook)(), const char* hookName);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<SceneSystem> system;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        GameObject* object;
        Component* component;
        double when;
    };

    void AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system);
    void EndConstruction();
    void Register(Component* component, unsigned hooks);
    // The component's live state (awake, enabled, active) may have changed: deliver the hooks.
    void Refresh(Component* component);
    void QueueStart(Component* component);
    void MarkDestroying(GameObject* object);
    void FreeDestroyed();
    // Stops its routines, then OnDisable (if enabled) and OnDestroy (if it ever woke), once.
    void DeliverDestroy(Component* component);
    void RunPhase(const std::vector<Component*>& list, void (Component::*hook)(), const char* hookName);
    bool unloading_ = false;

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order
    // The components whose class overrides each per-frame hook, in creation order too.
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    // The end of frame's working lists, kept to reuse their storage: destroying takes no heap.
    std::vector<DelayedDestroy> due_;
    std::vector<GameObject*> freeingObjects_;
    std::vector<Component*> freeingComponents_;
    std::vector<GameObject*> freeingSubtree_;
    std::vector<SystemEntry> systems_;
    RoutineScheduler routines_;
    int constructionDepth_ = 0;
    bool anyDestroyed_ = false;
};

}  // namespace engine
