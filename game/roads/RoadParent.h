#pragma once
// The road owner, one per scene: the road pieces are its direct children. It keeps the pieces of
// each district in its own list, answers the cars' one spatial query (the nearest navigation
// point of a district), runs the linking pass, and drives the signal cycle of every signalled
// crossing.
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/AreaType.h"
#include "game/roads/RoadObject.h"
#include "game/roads/RoadPoint.h"

namespace game {

class RoadParent : public engine::Component {
public:
    // Length of one signal phase, in seconds of game time.
    static constexpr float kPhaseSeconds = 5.0f;

    std::vector<RoadObject*> childRoadsTown;
    std::vector<RoadObject*> childRoadsSuburbs;
    std::vector<RoadObject*> childRoadsDesert;
    engine::Event<RoadPoint::StateAxis> OnRobotAxisChange;

    static RoadParent* Instance();

    // The stored list of that district; any value other than Suburbs or Desert means Town.
    std::vector<RoadObject*>& RoadsDependingOnArea(AreaType area);
    // The nearest navigation point of that district, whatever its role; none when the district
    // has no piece with points. Only pieces with points are ranked; ties keep list order.
    RoadPoint* ClosestRoadTo(const engine::Vector3& position, AreaType area);
    // The linking pass: refills the district lists from the children, then links every piece.
    void UpdateRoads();

    // One pass of the signal cycle: ZRobot now, XRobot 5 s later, a fresh pass 5 s after that.
    engine::Routine ChangeRobotAxis();

    void Start() override;
    void OnEnable() override;

private:
    void StartCycle();
    bool started_ = false;
    engine::RoutineHandle cycle_;
};

}  // namespace game
