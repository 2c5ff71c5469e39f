#pragma once
// A push button: a click (press and release on it) runs its listeners, the scene's first,
// then those added at run time, over a snapshot.
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    // Every press of any button, before its listeners run (the click sound listens here).
    static inline Event<Button&> onAnyPress;

    void OnPointerClick(PointerEventData&) override;
    // What a click does (tests and the autopilot press through this).
    void Press();
};

}  // namespace engine
