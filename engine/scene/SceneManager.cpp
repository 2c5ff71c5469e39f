/*
 * Keeps a table of scene builders and swaps the one loaded scene. LoadScene just records an index;
 * ProcessPendingLoad later hands it to LoadSceneNow, which unloads the old scene, builds the next
 * and raises the events around these steps. The free functions at the end forward to a scene:
 * creating by name or from a prefab uses the active one, while copying or destroying uses the
 * scene of the object itself.
 */
#include "engine/scene/SceneManager.h"

#include <map>
#include <stdexcept>

#include "engine/log/Debug.h"

namespace engine {

namespace {
struct Entry {
    std::string name;
    SceneManager::Builder builder;
};
// Built on the first call, so Register also works from static initialisers in other source files.
std::map<int, Entry>& Registry() {
    static std::map<int, Entry> registry;
    return registry;
}
}  // namespace

void SceneManager::Register(int buildIndex, const std::string& name, Builder builder) {
    Registry()[buildIndex] = Entry{name, std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) {
    return Registry().count(buildIndex) > 0;
}
void SceneManager::ClearRegistry() {
    Registry().clear();
}

void SceneManager::LoadScene(int buildIndex) {
    if (!IsRegistered(buildIndex))
        throw std::out_of_range("LoadScene: no scene with build index " + std::to_string(buildIndex));
    pending_ = buildIndex;
}

// active_ stays set during Unload, so an OnDisable or OnDestroy can still reach Active(); it is
// null by the time onSceneUnloaded is raised.
void SceneManager::UnloadActiveScene() {
    if (!active_) return;
    onSceneUnloading.Raise();
    active_->Unload();
    active_.reset();
    onSceneUnloaded.Raise();
}

void SceneManager::LoadSceneNow(int buildIndex) {
    auto it = Registry().find(buildIndex);
    if (it == Registry().end())
        throw std::out_of_range("LoadScene: no scene with build index " + std::to_string(buildIndex));
    // Cleared before the unload and the build, so a LoadScene call made during either is kept for
    // the next ProcessPendingLoad.
    pending_ = -1;
    UnloadActiveScene();
    active_ = std::make_unique<Scene>(it->second.name, buildIndex);
    {
        // The inner block closes the scope before onSceneLoaded, so listeners meet components that
        // have already woken.
        Scene::ConstructionScope scope(*active_);
        it->second.builder(*active_);
    }
    onSceneLoaded.Raise(*active_);
}

Scene& SceneManager::CreateEmptyScene(const std::string& name) {
    pending_ = -1;
    UnloadActiveScene();
    active_ = std::make_unique<Scene>(name, -1);
    onSceneLoaded.Raise(*active_);
    return *active_;
}

Scene& SceneManager::Active() {
    if (!active_) throw std::logic_error("no scene is loaded");
    return *active_;
}

void SceneManager::ProcessPendingLoad() {
    if (pending_ < 0) return;
    int index = pending_;
    LoadSceneNow(index);
}

GameObject* CreateGameObject(const std::string& name, Transform* parent) {
    return SceneManager::Active().Create(name, parent);
}
GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return SceneManager::Active().Instantiate(prefab, parent);
}
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return SceneManager::Active().Instantiate(prefab, position, rotation, parent);
}
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!original.prefab().Valid())
        throw std::runtime_error("Instantiate: '" + original.name() + "' was not made from a prefab");
    return original.scene().Instantiate(original.prefab(), position, rotation, parent);
}
void Destroy(GameObject* object, float delay) {
    if (object) object->scene().Destroy(object, delay);
}
void Destroy(Component* component, float delay) {
    if (component) component->scene().Destroy(component, delay);
}

}  // namespace engine
