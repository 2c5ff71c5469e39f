#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
    triggers.emplace_back();
    triggers.back().eventID = type;
    return triggers.back();
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    // Callbacks may add entries: run those that were there when the event came.
    size_t count = triggers.size();
    for (size_t i = 0; i < count && i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(e);
}

}  // namespace engine
