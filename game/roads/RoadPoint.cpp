#include "game/roads/RoadPoint.h"

#include "game/roads/RoadParent.h"

namespace game {

void RoadPoint::OnStateChange(StateAxis stateAxis) {
    go = stateAxis == robotAxis;
}

RoadPoint* RoadPoint::Connected(size_t index) const {
    return index < connectedPoints.size() ? connectedPoints[index].Get() : nullptr;
}

bool RoadPoint::IsConnectedTo(const RoadPoint* point) const {
    for (const auto& p : connectedPoints)
        if (p.Get() == point) return true;
    return false;
}

void RoadPoint::OnEnable() {
    Subscribe();
}

// A point whose axis was set only after it was added catches up before its first frame.
void RoadPoint::Start() {
    Subscribe();
}

void RoadPoint::Subscribe() {
    if (axisChange_.Connected() || robotAxis == StateAxis::None) return;
    RoadParent* owner = GetComponentInParent<RoadParent>();  // the owner of this point's own city
    if (!owner) owner = RoadParent::Instance();
    if (!owner) return;  // no road owner yet: try again when enabled next
    axisChange_ = owner->OnRobotAxisChange.Connect(this, &RoadPoint::OnStateChange);
}

const char* StateName(RoadPoint::State state) {
    switch (state) {
        case RoadPoint::State::In:
            return "In";
        case RoadPoint::State::Out:
            return "Out";
        case RoadPoint::State::Middle:
            return "Middle";
    }
    return "In";
}

const char* StateAxisName(RoadPoint::StateAxis axis) {
    switch (axis) {
        case RoadPoint::StateAxis::None:
            return "None";
        case RoadPoint::StateAxis::XRobot:
            return "XRobot";
        case RoadPoint::StateAxis::ZRobot:
            return "ZRobot";
    }
    return "None";
}

}  // namespace game
