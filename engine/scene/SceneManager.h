#pragma once
// Scenes registered by build index, and the one loaded scene. LoadScene takes effect at the end
// of the frame: every object of the old scene is destroyed (OnDisable, OnDestroy), then the
// builder makes the new one. Class-wide (static) members of the game live outside scenes and
// survive the reload.
#include <functional>
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/scene/Scene.h"

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(int buildIndex, const std::string& name, Builder builder);
    static bool IsRegistered(int buildIndex);
    static void ClearRegistry();

    // Asks for the scene to be (re)loaded at the end of the current frame.
    static void LoadScene(int buildIndex);
    // Unloads the current scene and builds the new one at once (start-up and tests).
    static void LoadSceneNow(int buildIndex);
    // An empty scene with no builder (tests and tools).
    static Scene& CreateEmptyScene(const std::string& name = "Empty");
    static void UnloadActiveScene();

    static Scene* GetActiveScene() { return active_.get(); }
    // The loaded scene; throws when none is loaded.
    static Scene& Active();
    static bool loadPending() { return pending_ >= 0; }
    // Called by the frame loop at the very end of a frame.
    static void ProcessPendingLoad();

    static inline Event<Scene&> onSceneLoaded;
    static inline Event<> onSceneUnloading;
    // After every object of the unloaded scene is gone, before a new one is built.
    static inline Event<> onSceneUnloaded;

private:
    // Process-wide: the scene manager is what outlives the scenes it loads.
    static inline std::unique_ptr<Scene> active_;
    static inline int pending_ = -1;
};

// Shorthands on the loaded scene.
GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// A copy of an object made from a prefab: instantiates the prefab it came from.
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);

}  // namespace engine
