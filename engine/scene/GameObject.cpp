/*
 * Owns an object's components and passes activation changes down its hierarchy. SetActive changes
 * the object's own flag, and RefreshActivation combines it with the parent's state, updates the
 * components and recurses into the children. Parent and child links are read from the Transform,
 * which is created with the object.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {

// The Transform takes slot 0 and is marked awake and started by hand, because it bypasses Attach
// and is not registered with the scene here.
GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->awoken_ = true;
    t->started_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

const std::string& Prefab::name() const {
    // Gives an empty prefab a string that outlives the returned reference.
    static const std::string none;
    return data_ ? data_->name : none;
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned hooks) {
    Component* c = component.get();
    // Set before Register, since the component reaches its scene and name through this pointer.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c, hooks);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    Transform* p = transform_->parent();
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    // Stops the descent where nothing changes: a child switched off by its own flag stays inactive
    // when its parent is switched on, and its subtree is not walked.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Starts past the Transform in slot 0. The index and the re-read size keep the loop valid if a
    // hook adds a component.
    for (size_t i = 1; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // activeInHierarchy_ is already false, so StartRoutine refuses new routines while these
        // are being stopped.
        if (!now) scene_->routines().StopAll(c);
        scene_->Refresh(c);
    }
    // Copy: a hook may re-parent children while we walk them. A few fit on the stack, so
    // switching an object on inside a physics step does not allocate.
    const std::vector<Transform*>& live = transform_->children();
    const size_t count = live.size();
    if (count == 0) return;
    Transform* few[16];
    std::vector<Transform*> many;
    Transform** children = few;
    if (count > 16) {
        many = live;
        children = many.data();
    } else {
        std::copy(live.begin(), live.end(), few);
    }
    // Each child reads its current parent again, so one moved by a hook still gets the right
    // state.
    for (size_t i = 0; i < count; ++i) children[i]->gameObject().RefreshActivation();
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    VisitHierarchyImpl(includeInactive, visit);
}

bool GameObject::VisitHierarchyImpl(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    // Skips the whole inactive subtree but returns true so its siblings are still visited; false
    // from visit ends the entire walk.
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform_->children())
        if (!child->gameObject().VisitHierarchyImpl(includeInactive, visit)) return false;
    return true;
}

}  // namespace engine
