/*
 * Shows a road point's go state on the signal prop, repainting on change.
 */
#include "game/art/SignalLamp.h"

#include "game/art/PropArt.h"
#include "game/roads/RoadPoint.h"

namespace game {

void SignalLamp::Start() {
    if (point) Show(point->go);
}

void SignalLamp::Update() {
    // known_ forces a first show when point is set after Start.
    if (point && (!known_ || point->go != shown_)) Show(point->go);
}

void SignalLamp::Show(bool go) {
    PropArt::SetSignalLight(&gameObject(), go ? PropArt::SignalLight::Green : PropArt::SignalLight::Red);
    shown_ = go;
    known_ = true;
}

}  // namespace game
