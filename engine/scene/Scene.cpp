/*
 * Owns a scene's objects and takes their components from Awake to OnDestroy. Refresh compares what
 * a component should be with what it has been told and calls the missing hook; enabling it also
 * queues Start, which RunStarts must deliver before the component joins a phase. Destroy only
 * marks and queues, and RunEndOfFrame frees, so the raw pointers in the lists hold through the
 * phases of a frame. Component hooks run through Invoke, which logs an exception and lets the
 * frame go on.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/scene/ComponentHooks.h"
#include "engine/time/Time.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    Unload();
}

// For the one-time hooks the callers set their flags first, so one that throws counts as delivered
// and is not tried again.
void Scene::Invoke(Component* c, void (Component::*hook)(), const char* hookName) {
    try {
        (c->*hook)();
    } catch (const std::exception& e) {
        Debug::LogError(Format("{0} threw in {1}: {2}", DescribeComponent(c), hookName, e.what()));
    } catch (...) {
        Debug::LogError(Format("{0} threw in {1}", DescribeComponent(c), hookName));
    }
}

GameObject* Scene::Create(const std::string& name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, name);
    GameObject* go = owned.get();
    objects_.push_back(std::move(owned));
    roots_.push_back(go);
    if (parent) {
        go->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
        go->transform().SetParent(parent, false);
    }
    return go;
}

void Scene::EndConstruction() {
    // Constructions nest: an inner end at depth 2 leaves 1 and returns, and only the outermost
    // reaches 0 and wakes the queue.
    if (--constructionDepth_ > 0) return;
    // Awake and OnEnable in creation order; hooks may build more objects, which join the queue.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        // Read by index, since a hook can grow the list and move its storage. A hook that ends a
        // construction of its own works through the list from the start and clears it, which also
        // ends this loop.
        Component* c = pendingAwake_[i].Get();
        if (c) Refresh(c);
    }
    pendingAwake_.clear();
}

void Scene::Register(Component* c, unsigned hooks) {
    components_.push_back(c);
    // A mask of 6 (update 2 plus late update 4) enters updates_ and lateUpdates_ but not
    // fixedUpdates_.
    if (hooks & ComponentHooks::kFixedUpdate) fixedUpdates_.push_back(c);
    if (hooks & ComponentHooks::kUpdate) updates_.push_back(c);
    if (hooks & ComponentHooks::kLateUpdate) lateUpdates_.push_back(c);
    if (constructionDepth_ > 0)
        pendingAwake_.emplace_back(c);
    else
        Refresh(c);
}

void Scene::Refresh(Component* c) {
    if (unloading_ || c->destroyDelivered_) return;
    GameObject& go = *c->gameObject_;
    if (!c->awoken_) {
        if (constructionDepth_ > 0) {
            // Still being built: EndConstruction will come back to it.
            bool queued = false;
            for (auto& r : pendingAwake_)
                if (r.Get() == c) queued = true;
            if (!queued) pendingAwake_.emplace_back(c);
            return;
        }
        if (!go.activeInHierarchy() || c->IsDestroying()) return;
        // Awake asks only for an active object, so a disabled component gets it too, without
        // OnEnable.
        c->awoken_ = true;
        Invoke(c, &Component::Awake, "Awake");
    }
    // Worked out after Awake, because that hook may disable the component, switch off the object
    // or destroy it.
    bool live = go.activeInHierarchy() && c->enabled_ && !c->IsDestroying();
    if (live && !c->enableDelivered_) {
        c->enableDelivered_ = true;
        Invoke(c, &Component::OnEnable, "OnEnable");
        // OnEnable may have disabled the component again; the nested Refresh has then delivered
        // OnDisable and cleared the flag, and no Start is queued.
        if (c->enableDelivered_) QueueStart(c);
    } else if (!live && c->enableDelivered_) {
        c->enableDelivered_ = false;
        Invoke(c, &Component::OnDisable, "OnDisable");
    }
}

void Scene::QueueStart(Component* c) {
    // startQueued_ holds until RunStarts, so switching a component off and on in between leaves
    // one entry.
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    pendingStart_.emplace_back(c);
}

GameObject* Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.Valid()) throw std::runtime_error("Instantiate: the prefab is empty");
    ConstructionScope scope(*this);
    GameObject* go = prefab.Build(*this);
    if (!go) throw std::runtime_error("Instantiate: prefab '" + prefab.name() + "' built nothing");
    go->SetPrefab(prefab);
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

GameObject* Scene::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    if (!prefab.Valid()) throw std::runtime_error("Instantiate: the prefab is empty");
    ConstructionScope scope(*this);
    GameObject* go = prefab.Build(*this);
    if (!go) throw std::runtime_error("Instantiate: prefab '" + prefab.name() + "' built nothing");
    go->SetPrefab(prefab);
    if (parent) go->transform().SetParent(parent, true);
    // Placed after the parenting but before the scope closes, so hooks held back by the
    // construction see the final position.
    go->transform().SetPositionAndRotation(position, rotation);
    return go;
}

void Scene::Destroy(GameObject* object, float delay) {
    if (!object || object->IsDestroying()) return;
    if (delay > 0.0f) {
        // The target is not marked yet and goes on running. With a delay of 2 at time 10 it is due
        // at 12 and goes at the first frame end at or past that.
        delayed_.push_back({Ref<Object>(object), object, nullptr, Time::timeAsDouble() + delay});
        return;
    }
    // Only the top object is queued, as its children are collected when it is freed. The marks
    // take the whole subtree out of the phases at once.
    destroyObjects_.push_back(object);
    MarkDestroying(object);
    anyDestroyed_ = true;
}

void Scene::Destroy(Component* component, float delay) {
    if (!component || component->IsDestroying()) return;
    if (dynamic_cast<Transform*>(component)) {
        Debug::LogWarning("Destroy: a Transform goes only with its object; destroy the object instead");
        return;
    }
    if (delay > 0.0f) {
        delayed_.push_back({Ref<Object>(component), nullptr, component, Time::timeAsDouble() + delay});
        return;
    }
    component->destroying_ = true;
    destroyComponents_.push_back(component);
    anyDestroyed_ = true;
}

void Scene::MarkDestroying(GameObject* object) {
    object->destroying_ = true;
    for (auto& c : object->components_) c->destroying_ = true;
    for (Transform* child : object->transform().children()) MarkDestroying(&child->gameObject());
}

GameObject* Scene::FindObject(const std::string& name) const {
    // Inactive objects are found too; of several with the same name, the earliest created wins.
    for (auto& o : objects_)
        if (!o->IsDestroying() && o->name() == name) return o.get();
    return nullptr;
}

int Scene::RootIndex(const GameObject* object) const {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    return it == roots_.end() ? -1 : int(it - roots_.begin());
}

void Scene::AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system) {
    int order = system->Order();
    // Goes in before the first system of higher order, so equal orders keep the order of adding: a
    // new 0 among 0 and 5 lands between them.
    auto it =
        std::find_if(systems_.begin(), systems_.end(), [&](const SystemEntry& e) { return e.system->Order() > order; });
    systems_.insert(it, SystemEntry{type, std::move(system)});
}

void Scene::RunStarts() {
    std::vector<Ref<Component>> starting;
    // Swapped out first, so a start queued by a Start hook waits for the next call.
    starting.swap(pendingStart_);
    for (auto& r : starting) {
        Component* c = r.Get();
        if (!c) continue;
        // Cleared even when Start is skipped, so a component disabled before its turn can be
        // queued again when next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->enableDelivered_ || c->IsDestroying()) continue;
        c->started_ = true;
        Invoke(c, &Component::Start, "Start");
    }
    // The emptied list goes back with its room, so queueing a start in a physics step (an object
    // switched on there) does not allocate.
    starting.clear();
    if (pendingStart_.empty()) starting.swap(pendingStart_);
}

void Scene::RunPhase(const std::vector<Component*>& list, void (Component::*hook)(), const char* hookName) {
    size_t n = list.size();  // components added during the phase join next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A component enabled in mid-frame is passed over until RunStarts has given it Start.
        if (c->IsDestroying() || !c->enableDelivered_ || !c->started_) continue;
        Invoke(c, hook, hookName);
    }
}

namespace {
// Wraps one system call at a time, so a std::exception from one system does not cost the others
// their turn.
template <class F>
void GuardSystem(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(Format("a scene system threw in {0}: {1}", what, e.what()));
    }
}
}  // namespace

void Scene::RunBeginFrame() {
    for (size_t i = 0; i < systems_.size(); ++i) GuardSystem("BeginFrame", [&] { systems_[i].system->BeginFrame(); });
}

void Scene::RunFixedStep() {
    // Systems come last, so they work on what both the hooks and the routines did in this step.
    RunPhase(fixedUpdates_, &Component::FixedUpdate, "FixedUpdate");
    routines_.ResumeFixedStep();
    for (size_t i = 0; i < systems_.size(); ++i) GuardSystem("FixedStep", [&] { systems_[i].system->FixedStep(); });
}

void Scene::RunUpdate() {
    RunPhase(updates_, &Component::Update, "Update");
    routines_.ResumeUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) GuardSystem("Update", [&] { systems_[i].system->Update(); });
}

void Scene::RunLateUpdate() {
    RunPhase(lateUpdates_, &Component::LateUpdate, "LateUpdate");
    for (size_t i = 0; i < systems_.size(); ++i) GuardSystem("LateUpdate", [&] { systems_[i].system->LateUpdate(); });
}

void Scene::RunEndOfFrame() {
    routines_.ResumeEndOfFrame();
    for (size_t i = 0; i < systems_.size(); ++i) GuardSystem("EndOfFrame", [&] { systems_[i].system->EndOfFrame(); });
    if (!delayed_.empty()) {
        double now = Time::timeAsDouble();
        // Stable, so targets due together go in the order they were asked for. At time 12, entries
        // for 11.5 and 12 are due and one for 13 stays.
        auto it = std::stable_partition(delayed_.begin(), delayed_.end(),
                                        [&](const DelayedDestroy& d) { return d.when > now; });
        due_.assign(it, delayed_.end());
        delayed_.erase(it, delayed_.end());
        for (auto& d : due_) {
            // The target may have been freed before its delay ran out, and then the raw pointers
            // must not be used.
            if (!d.target) continue;
            if (d.object)
                Destroy(d.object);
            else
                Destroy(d.component);
        }
        due_.clear();
    }
    FreeDestroyed();
}

namespace {
// Parent first, then children, as the hooks should see it.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform().children()) CollectSubtree(&child->gameObject(), out);
}
}  // namespace

void Scene::DeliverDestroy(Component* c) {
    // A component can come here twice, destroyed by itself and again with its object; the hooks
    // run only the first time.
    if (c->destroyDelivered_) return;
    routines_.StopAll(c);
    if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        Invoke(c, &Component::OnDisable, "OnDisable");
    }
    // Set before OnDestroy, so a Refresh caused by that hook does nothing. A component that never
    // woke gets no OnDestroy.
    c->destroyDelivered_ = true;
    if (c->awoken_) Invoke(c, &Component::OnDestroy, "OnDestroy");
}

void Scene::FreeDestroyed() {
    // Hooks may destroy more; go round until nothing is left (bounded, in case of a cascade).
    for (int round = 0; round < 16 && anyDestroyed_; ++round) {
        // Cleared before the hooks run, so one that destroys something sets it again and brings
        // another round. What is left after 16 rounds stays queued for the next frame.
        anyDestroyed_ = false;
        // This round's lists change places with the emptied ones of the last: what the hooks
        // destroy now goes to the next round, and neither list gives its storage back.
        std::vector<GameObject*>& objects = freeingObjects_;
        objects.clear();
        objects.swap(destroyObjects_);
        std::vector<Component*>& comps = freeingComponents_;
        comps.clear();
        comps.swap(destroyComponents_);

        std::vector<GameObject*>& subtree = freeingSubtree_;
        subtree.clear();
        for (GameObject* root : objects) CollectSubtree(root, subtree);
        for (GameObject* go : subtree) go->freeing_ = true;
        for (GameObject* go : subtree)
            for (size_t i = 1; i < go->components_.size(); ++i) DeliverDestroy(go->components_[i].get());
        for (Component* c : comps) DeliverDestroy(c);

        // Unhook from the hierarchy: destroyed roots leave their parents (children go with them).
        for (GameObject* root : objects) {
            // The parent may live on, and would otherwise keep a pointer to a freed child.
            Transform& t = root->transform();
            if (Transform* p = t.parent()) {
                auto& sib = p->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
                t.parent_ = nullptr;
            } else {
                roots_.erase(std::remove(roots_.begin(), roots_.end(), root), roots_.end());
            }
        }
        // Must come before anything is freed, as the test reads through the raw pointers. It also
        // drops components a hook has just destroyed, though those are freed only in the next
        // round.
        for (auto* list : {&components_, &fixedUpdates_, &updates_, &lateUpdates_})
            list->erase(std::remove_if(list->begin(), list->end(), [](Component* c) { return c->IsDestroying(); }),
                        list->end());
        // Needs the owning objects alive, so it comes before objects_ is thinned out.
        for (Component* c : comps) {
            auto& list = c->gameObject_->components_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const std::unique_ptr<Component>& u) { return u.get() == c; }),
                       list.end());
        }
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [](const std::unique_ptr<GameObject>& o) { return o->freeing_; }),
                       objects_.end());
        // A root destroyed while still under a destroyed parent is already gone; the list held
        // raw pointers only for this round.
    }
}

void Scene::Unload() {
    if (unloading_) return;
    for (size_t i = 0; i < systems_.size(); ++i)
        GuardSystem("OnSceneUnload", [&] { systems_[i].system->OnSceneUnload(); });
    std::vector<GameObject*> all;
    // Copied because hooks may change roots_. The collected pointers hold meanwhile, since Destroy
    // called from a hook only queues.
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots) CollectSubtree(r, all);
    for (GameObject* go : all) {
        for (size_t i = 1; i < go->components_.size(); ++i) DeliverDestroy(go->components_[i].get());
    }
    // Set only once OnDisable and OnDestroy have gone out; from here on Refresh returns at once.
    unloading_ = true;
    routines_.StopEverything();
    pendingAwake_.clear();
    pendingStart_.clear();
    delayed_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    components_.clear();
    fixedUpdates_.clear();
    updates_.clear();
    lateUpdates_.clear();
    roots_.clear();
    // Each object owns only its components; the hierarchy owns nothing, so any order frees cleanly.
    objects_.clear();
    // Systems go last, so they still exist while the destructors of objects and components run.
    systems_.clear();
}

}  // namespace engine
