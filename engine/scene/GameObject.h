#pragma once
// An object in the scene: a name, an active flag, a layer, one Transform and its components.
// Objects are owned by their Scene; create them with Scene::Create or Instantiate, free them
// with Destroy (at the end of the frame).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/ComponentHooks.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        ++layersChanged_;
    }
    // Counts layer changes of any object, so that what sorts objects by layer knows to look again.
    static unsigned long layersChanged() { return layersChanged_; }

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component; on an active object outside scene or prefab building, Awake and
    // OnEnable run before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), ComponentHooks::Of<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t) out.push_back(t);
        return out;
    }
    // This object first, then its children depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    GameObject* ParentObject() const;

    // The prefab this object was instantiated from (empty for objects built by hand).
    const Prefab& prefab() const { return prefab_; }
    void SetPrefab(Prefab prefab) { prefab_ = std::move(prefab); }

private:
    friend class Scene;
    friend class Transform;
    // Set while the scene frees this object's subtree at the end of a frame. An object destroyed
    // by a hook during that pass is freed in the next pass, after its own hooks ran.
    bool freeing_ = false;
    void Attach(std::unique_ptr<Component> component, unsigned hooks);
    void VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
    bool VisitHierarchyImpl(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
    // Recomputes activeInHierarchy for this subtree and delivers the hooks of the change.
    void RefreshActivation();

    static inline unsigned long layersChanged_ = 0;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    Prefab prefab_;
};

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->ParentObject())
        if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
