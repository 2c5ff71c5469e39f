#pragma once
// A traffic signal's lamps showing what one signalled road point says: green while cars may
// drive on towards it, red while they must stop.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class RoadPoint;

class SignalLamp : public engine::Component {
public:
    engine::Ref<RoadPoint> point;  // the entry point of the crossing this signal stands at

    void Start() override;
    void Update() override;

private:
    void Show(bool go);
    bool shown_ = false;
    bool known_ = false;
};

}  // namespace game
