#pragma once
// A hand-built road owner with pieces and points, for the road tests.
#include <string>

#include "engine/scene/Scene.h"
#include "game/roads/RoadParent.h"
#include "support/TestWorld.h"

namespace road_testing {

using game::AreaType;
using game::RoadObject;
using game::RoadParent;
using game::RoadPoint;

struct RoadFixture {
    testing_support::TestWorld world;
    RoadParent* owner = nullptr;

    RoadFixture() { owner = world.Create("Roads")->AddComponent<RoadParent>(); }

    RoadObject* Piece(RoadObject::RoadType type, engine::Vector3 position, float yaw = 0.0f,
                      AreaType area = AreaType::Town) {
        auto* object = world.Create("Piece " + std::to_string(owner->transform().childCount()), &owner->transform());
        object->transform().SetLocalPosition(position);
        object->transform().SetLocalRotation(engine::Quat::Euler(0.0f, yaw, 0.0f));
        auto* piece = object->AddComponent<RoadObject>();
        piece->roadType = type;
        piece->AreaType = area;
        return piece;
    }

    RoadPoint* Point(RoadObject* piece, engine::Vector3 local, RoadPoint::State state,
                     RoadPoint::StateAxis axis = RoadPoint::StateAxis::None) {
        engine::Scene::ConstructionScope scope(world.scene());  // fields set before OnEnable, as in the city
        auto* object = world.Create("Point", &piece->transform());
        object->transform().SetLocalPosition(local);
        auto* point = object->AddComponent<RoadPoint>();
        point->state = state;
        point->robotAxis = axis;
        return point;
    }

    // A straight along its forward axis with both lanes: in-back -> out-front, in-front -> out-back.
    struct Lanes {
        RoadPoint* inBack;
        RoadPoint* outFront;
        RoadPoint* inFront;
        RoadPoint* outBack;
    };
    Lanes TwoLanes(RoadObject* piece) {
        Lanes l{Point(piece, {2, 0, -6}, RoadPoint::State::In), Point(piece, {2, 0, 6}, RoadPoint::State::Out),
                Point(piece, {-2, 0, 6}, RoadPoint::State::In), Point(piece, {-2, 0, -6}, RoadPoint::State::Out)};
        l.inBack->connectedPoints.emplace_back(l.outFront);
        l.inFront->connectedPoints.emplace_back(l.outBack);
        return l;
    }

    // Lines written by the linking pass for each neighbour it handled.
    int PointLines() const {
        int n = 0;
        for (const auto& line : const_cast<testing_support::TestWorld&>(world).log().lines())
            if (line == "point True" || line == "point False") ++n;
        return n;
    }
};

}  // namespace road_testing
