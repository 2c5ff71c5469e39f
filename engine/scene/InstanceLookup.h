#pragma once
// The class-wide `Instance` accessor of a one-per-scene component: returns the cached component,
// and when nothing is cached or the cached one went with the previous scene, finds the first
// active one in the loaded scene and caches it.
//
//   static GameData* Instance() { return engine::InstanceLookup<GameData>::Get(); }
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

namespace engine {

template <class T>
class InstanceLookup {
public:
    static T* Get() {
        if (T* cached = cached_.Get()) return cached;
        Scene* scene = SceneManager::GetActiveScene();
        T* found = scene ? scene->FindFirst<T>() : nullptr;
        cached_ = found;
        return found;
    }
    // The cached one, without searching.
    static T* Cached() { return cached_.Get(); }
    static void Set(T* instance) { cached_ = instance; }
    static void Forget() { cached_.Reset(); }

private:
    static inline Ref<T> cached_;
};

}  // namespace engine
