#pragma once
// Behaviour attached to a GameObject. The engine calls the hooks in this order:
//   Awake      once, when the object is first active (after the whole prefab or scene is built)
//   OnEnable   each time the component becomes enabled on an active object
//   Start      once, at the start of the first frame it is enabled on an active object
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while enabled and active
//   OnDisable  each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy  once, when destroyed or when its scene unloads
// Deactivating the object stops the component's routines; disabling the component does not.
// Hooks are public so a test can call them; an exception thrown from one is logged and the
// frame goes on.
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineOwner.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
class Collision;

class Component : public Object, public RoutineOwner {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

    // The class name without namespaces, as written in log lines ("CarController").
    std::string ClassName() const;

    bool RoutinesMayRun() const override;
    std::string RoutineOwnerName() const override;
    const std::shared_ptr<LifeToken>& RoutineOwnerLife() const override { return Life(); }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable called without its OnDisable yet
    bool startQueued_ = false;
    bool destroyDelivered_ = false;
};

// "CarController on 'Player Car'" for error lines; copes with an empty pointer.
std::string DescribeComponent(const Component* component);

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
}  // namespace engine
