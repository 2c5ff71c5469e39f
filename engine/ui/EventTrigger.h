#pragma once
// Runs callbacks on pointer events of its object: entries of a type (pointer-down and the
// like), each with its own listener list.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, Drag };

class EventTrigger : public Component, public PointerHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerDown;
        UiEvent<PointerEventData&> callback;
    };
    std::vector<Entry> triggers;

    Entry& AddEntry(EventTriggerType type);

    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }

private:
    void Run(EventTriggerType type, PointerEventData& e);
};

}  // namespace engine
