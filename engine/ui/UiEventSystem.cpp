/*
 * Turns the frame's pointer events into presses, drags, releases and clicks on interface objects.
 * BeginFrame hands the events one by one to Process. A Down finds its target through PressTargetAt
 * and stores it in presses_ under the pointer's id; later Moves and the Up go to that stored
 * target, wherever the pointer is by then. selected_ holds the component with the keyboard focus
 * apart from the presses.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LastInput.h"

namespace engine {

std::vector<Graphic*> UiEventSystem::RaycastAll(const Vector2& screenPoint) const {
    std::vector<Graphic*> hits;
    std::vector<Canvas*> canvases = Canvas::InDrawOrder(scene_);
    // Both lists are walked backwards, so what is drawn last comes first in hits and Raycast can
    // take the front.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Graphic*> graphics = (*it)->GraphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
            if (!CanvasGroup::EffectiveBlocksRaycasts(graphic->gameObject())) continue;
            Vector2 local;
            if (!graphic->rectTransform().ScreenToLocal(screenPoint, local)) continue;
            if (graphic->HitLocal(local)) hits.push_back(graphic);
        }
    }
    return hits;
}

Graphic* UiEventSystem::Raycast(const Vector2& screenPoint) const {
    std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<PointerHandler*> UiEventSystem::HandlersOf(GameObject& object) {
    std::vector<PointerHandler*> out;
    for (auto& c : object.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()))
            if (c->isActiveAndEnabled() && h->HandlesPointer()) out.push_back(h);
    return out;
}

GameObject* UiEventSystem::PressTargetAt(const Vector2& screenPoint) const {
    Graphic* top = Raycast(screenPoint);
    // Climbs from the topmost graphic to its parents, so pressing a button's label reaches the
    // button. Graphics beneath the topmost one are not tried.
    for (GameObject* g = top ? &top->gameObject() : nullptr; g; g = g->ParentObject())
        if (!HandlersOf(*g).empty()) return g;
    return nullptr;
}

void UiEventSystem::SetSelected(Component* component) {
    Component* old = selected_.Get();
    if (old == component) return;
    // Changed before OnDeselect runs, so a handler that looks at the selection sees the new one.
    selected_ = Ref<Component>(component);
    if (old)
        if (auto* h = dynamic_cast<PointerHandler*>(old)) h->OnDeselect();
}

void UiEventSystem::Process(const PointerEvent& e) {
    switch (e.type) {
        case PointerEvent::Type::Down: {
            GameObject* target = PressTargetAt(e.position);
            Press press;
            press.target = Ref<GameObject>(target);
            press.data.pointerId = e.id;
            press.data.position = e.position;
            press.data.pressed = target;
            // Stored even when target is null; Moves of that pointer then find an entry but call
            // no handler.
            presses_[e.id] = press;
            // A press anywhere else takes the keyboard focus away.
            if (Component* sel = selected_.Get(); sel && (!target || &sel->gameObject() != target))
                SetSelected(nullptr);
            if (target)
                for (PointerHandler* h : HandlersOf(*target)) h->OnPointerDown(presses_[e.id].data);
            break;
        }
        case PointerEvent::Type::Move: {
            auto it = presses_.find(e.id);
            if (it == presses_.end()) return;
            // Taken before the stored position is overwritten: from x 100 to 130 the delta is 30.
            it->second.data.delta = e.position - it->second.data.position;
            it->second.data.position = e.position;
            if (GameObject* target = it->second.target.Get())
                for (PointerHandler* h : HandlersOf(*target)) h->OnDrag(it->second.data);
            break;
        }
        case PointerEvent::Type::Up: {
            auto it = presses_.find(e.id);
            if (it == presses_.end()) return;
            // Copied and erased before any handler runs, so one that throws leaves no stale press
            // behind.
            Press press = it->second;
            presses_.erase(it);
            press.data.delta = e.position - press.data.position;
            press.data.position = e.position;
            GameObject* target = press.target.Get();
            if (!target) return;
            for (PointerHandler* h : HandlersOf(*target)) h->OnPointerUp(press.data);
            // A release elsewhere ends the press without a click. The target and its handlers are
            // looked up again because OnPointerUp may have changed them.
            if (PressTargetAt(e.position) == target)
                for (PointerHandler* h : HandlersOf(*target)) h->OnPointerClick(press.data);
            break;
        }
    }
}

void UiEventSystem::BeginFrame() {
    LastInput::Observe();
    for (const PointerEvent& e : Input::pointerEvents()) {
        // Caught per event, so a throw drops the rest of that event only.
        try {
            Process(e);
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("UiEventSystem : a pointer handler threw: ") + ex.what());
        }
    }
}

}  // namespace engine
