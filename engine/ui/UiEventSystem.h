#pragma once
// Turns the frame's pointer events (touch and mouse alike) into presses, drags, releases and
// clicks on the scene's interface at the start of the frame, before the fixed steps, so the
// car and the hit window see a press in the frame it arrives. Hit testing goes top-down: the last drawn
// element under the point that takes raycasts wins, and what lies under it gets nothing.
#include <map>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Scene;
class Graphic;
class Component;

class UiEventSystem : public SceneSystem {
public:
    explicit UiEventSystem(Scene& scene) : scene_(scene) {}
    void BeginFrame() override;

    // Every element under the window point that takes raycasts, top-most first.
    std::vector<Graphic*> RaycastAll(const Vector2& screenPoint) const;
    Graphic* Raycast(const Vector2& screenPoint) const;
    // The object that would take a press at the point (none when the top element has no handler).
    GameObject* PressTargetAt(const Vector2& screenPoint) const;

    // The element with the keyboard focus (an input field), if any.
    Component* selected() const { return selected_.Get(); }
    void SetSelected(Component* component);

    // Feeds one pointer event at once (the frame's events go through here too).
    void Process(const struct PointerEvent& event);

private:
    struct Press {
        Ref<GameObject> target;
        PointerEventData data;
    };
    static std::vector<PointerHandler*> HandlersOf(GameObject& object);

    Scene& scene_;
    std::map<int, Press> presses_;
    Ref<Component> selected_;
};

}  // namespace engine
