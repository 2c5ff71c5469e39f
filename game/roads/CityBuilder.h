#pragma once
// Makes the scene objects of a city: the road owner "Roads" with every piece as a direct child
// and every navigation point under its piece, the links inside each piece from its template, and
// then the linking pass that joins neighbouring pieces. Also places the start markers.
#include "engine/scene/Scene.h"
#include "game/roads/CityData.h"
#include "game/roads/RoadParent.h"

namespace game {

class CityBuilder {
public:
    static RoadParent* Build(engine::Scene& scene, const CityData& city);
    // Empty objects at the player starts ("Player Starts/Level n") and the racer starts
    // ("Racer Starts/<district>/<i>"), for the components that take start transforms.
    static void BuildStartMarkers(engine::Scene& scene, const CityData& city);
};

}  // namespace game
