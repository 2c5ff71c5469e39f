#pragma once
// Base of everything the renderer draws. Enabled renderers on active objects register with
// their scene's RenderRegistry, so a frame walks only them.
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Renderer : public Component {
public:
    MaterialPtr material = Material::Default();
    Vector4 color{1.0f};  // multiplied into the material and vertex colours

    // Adds this renderer's draws (after its own visibility test).
    virtual void Submit(RenderCollector& out) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    int registryIndex_ = -1;
};

class Camera;
class Light;
class RenderSettings;

// The scene's enabled renderers, cameras, lights and render settings (in the order they were
// enabled), so a frame never searches the whole scene.
class RenderRegistry : public SceneSystem {
public:
    explicit RenderRegistry(Scene&) {}
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    template <class T>
    void Enlist(std::vector<T*>& list, T* item) {
        for (T* t : list)
            if (t == item) return;
        list.push_back(item);
    }
    template <class T>
    void Dismiss(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + long(i));
                return;
            }
    }
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<RenderSettings*> settings;

private:
    std::vector<Renderer*> renderers_;
};

}  // namespace engine
