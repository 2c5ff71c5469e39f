#pragma once
// Base of everything the renderer draws. Enabled renderers on active objects register with
// their scene's RenderRegistry, so a frame walks only them; the ones that stay put (the city's
// roads, ground, buildings and signals) go into a grid over the world instead, so a frame visits
// only the cells the camera can see.
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderList.h"
#include "engine/render/StaticRenderGrid.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Renderer : public Component {
public:
    MaterialPtr material = Material::Default();
    Vector4 color{1.0f};  // multiplied into the material and vertex colours

    // Adds this renderer's draws (after its own visibility test).
    virtual void Submit(RenderCollector& out) = 0;
    // The same once the caller has found its world box in view.
    virtual void SubmitInView(RenderCollector& out) { Submit(out); }
    // The world box of what it draws; false when it cannot say ahead of drawing (particles,
    // trails), which keeps it out of the static grid.
    virtual bool WorldBounds(Bounds&) { return false; }

    // Neither the object nor the shape of what it draws changes while the renderer is enabled
    // (a move is noticed, but costs the whole grid a rebuild): it goes into the static grid,
    // which takes it in at the next frame it collects.
    bool isStatic() const { return isStatic_; }
    void SetStatic(bool value);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    friend class StaticRenderGrid;
    int registryIndex_ = -1;
    bool isStatic_ = false;
    bool inGrid_ = false;
    int gridCell_ = -1;  // -1 while waiting to be placed
    int gridSlot_ = -1;
    unsigned long gridOrder_ = 0;
};

class Light;
class RenderSettings;

// The scene's enabled renderers, lights and render settings (in the order they were
// enabled), so a frame never searches the whole scene.
class RenderRegistry : public SceneSystem {
public:
    explicit RenderRegistry(Scene&) {}
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    // The renderers that move or change shape; the static ones are in `grid`.
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    StaticRenderGrid grid;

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
    std::vector<Light*> lights;
    std::vector<RenderSettings*> settings;

private:
    std::vector<Renderer*> renderers_;
};

}  // namespace engine
