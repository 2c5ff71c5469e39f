#pragma once
// One navigation point of a road piece. Cars drive from point to point: a point's successors are
// the points a car may drive on to next, in a meaningful order (racers take the first, civil cars
// pick one at random).
#include <vector>

#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class RoadPoint : public engine::Component {
public:
    // Role of the point on its piece; only the road linking pass reads it.
    enum class State { In = 0, Out = 1, Middle = 2 };
    // The signal axis a point obeys; None for points outside signalled crossings.
    enum class StateAxis { None = 0, XRobot = 1, ZRobot = 2 };
    // Authoring mark only.
    enum class PointType { None = 0, StoppingPoint = 1 };

    // Successors. Entries whose point was removed read as empty until the linking pass drops them.
    std::vector<engine::Ref<RoadPoint>> connectedPoints;
    StateAxis robotAxis = StateAxis::None;
    PointType pointType = PointType::None;
    State state = State::In;
    bool go = true;  // false: civil cars stop before driving on towards this point
    int speed = 1;   // speed grade of the stretch towards this point

    // The signal cycle handed the right of way to `stateAxis`.
    void OnStateChange(StateAxis stateAxis);

    // Successor i, or none when the entry is out of range or its point is gone.
    RoadPoint* Connected(size_t index) const;
    bool IsConnectedTo(const RoadPoint* point) const;

    // Signalled points follow the road owner's cycle from the moment they become active.
    void OnEnable() override;
    void Start() override;

private:
    void Subscribe();
    engine::Connection axisChange_;  // points listen from their first enable for as long as they live
};

const char* StateName(RoadPoint::State state);
const char* StateAxisName(RoadPoint::StateAxis axis);

}  // namespace game
