#pragma once
// The scene's enabled canvases on active objects, kept as they switch on and off, so that
// drawing the interface and hit-testing a press never search the whole scene for them.
#include <vector>

#include "engine/scene/SceneSystem.h"

namespace engine {

class Canvas;
class Scene;

class CanvasRegistry : public SceneSystem {
public:
    explicit CanvasRegistry(Scene&) {}
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // In the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    std::vector<Canvas*> canvases_;
};

}  // namespace engine
