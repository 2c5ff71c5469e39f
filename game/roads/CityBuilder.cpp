/*
 * Turns city data into scene objects in two stages. Build creates each piece with its points and
 * the links its template gives, and only when all pieces stand does it run UpdateRoads on the
 * owner to join them to each other. Speeds come from the piece's district, signal axes from the
 * template turned by the piece's yaw. BuildStartMarkers works on its own and only places empty
 * objects at the start poses.
 */
#include "game/roads/CityBuilder.h"

#include <stdexcept>

#include "engine/log/Format.h"
#include "game/roads/NeighbourIndex.h"

namespace game {

using engine::Vector3;

namespace {

// The world axis a point's lane runs along, for its signal.
RoadPoint::StateAxis SignalAxisOf(CityData::SignalAxis local, float yaw) {
    if (local == CityData::SignalAxis::None) return RoadPoint::StateAxis::None;
    // Rounds yaw to quarter turns and asks whether their number is odd: 90 gives int(1.5) = 1,
    // turned; 180 gives int(2.5) = 2, not turned. Expects yaw from 0 upward.
    bool turned = (int(yaw / 90.0f + 0.5f) % 2) == 1;  // the piece's forward runs along world x
    // Forward on an unturned piece and the other axis on a turned one both run along world z; the
    // remaining two cases run along x. Forward at yaw 90 therefore gives XRobot.
    bool alongZ = (local == CityData::SignalAxis::Forward) != turned;
    return alongZ ? RoadPoint::StateAxis::ZRobot : RoadPoint::StateAxis::XRobot;
}

}  // namespace

RoadParent* CityBuilder::Build(engine::Scene& scene, const CityData& city) {
    engine::Scene::ConstructionScope scope(scene);
    engine::GameObject* roads = scene.Create("Roads");
    auto* owner = roads->AddComponent<RoadParent>();

    for (const CityData::Piece& piece : city.pieces) {
        auto found = city.templates.find(piece.templateName);
        if (found == city.templates.end()) throw std::runtime_error("no road template '" + piece.templateName + "'");
        const CityData::PieceTemplate& shape = found->second;
        const CityData::District* district = city.FindDistrict(piece.area);

        std::string name =
            engine::Format("{0} {1},{2} {3}", AreaName(piece.area), piece.column, piece.row, piece.templateName);
        engine::GameObject* object = scene.Create(name, &roads->transform());
        object->transform().SetLocalPosition(piece.position);
        object->transform().SetLocalRotation(engine::Quat::Euler(0.0f, piece.yaw, 0.0f));
        auto* road = object->AddComponent<RoadObject>();
        road->roadType = shape.roadType;
        road->AreaType = piece.area;
        road->notSpawnable = piece.notSpawnable;

        std::vector<RoadPoint*> points;
        for (const CityData::PointTemplate& t : shape.points) {
            engine::GameObject* p = scene.Create(t.name, &object->transform());
            p->transform().SetLocalPosition(t.localPosition);
            auto* point = p->AddComponent<RoadPoint>();
            point->state = t.state;
            // A piece whose district is not found still gets points that can be driven, at speed
            // 1.
            point->speed = district ? (t.turn ? district->turnSpeed : district->straightSpeed) : 1;
            // Points without a signal axis also start with go set, because only XRobot points
            // start closed below.
            point->robotAxis = piece.signalled ? SignalAxisOf(t.signal, piece.yaw) : RoadPoint::StateAxis::None;
            // Signalled points start as the first phase of the cycle leaves them: the Z axis open.
            point->go = point->robotAxis != RoadPoint::StateAxis::XRobot;
            points.push_back(point);
        }
        // Links are pairs of indexes into the template's points, so they wait until all points of
        // the piece exist, and `points` must keep the template's order.
        for (auto [from, to] : shape.links) points[size_t(from)]->connectedPoints.emplace_back(points[size_t(to)]);
    }
    {
        NeighbourIndex index;  // nothing moves during the pass
        owner->UpdateRoads();
    }
    return owner;
}

void CityBuilder::BuildStartMarkers(engine::Scene& scene, const CityData& city) {
    engine::Scene::ConstructionScope scope(scene);
    engine::GameObject* players = scene.Create("Player Starts");
    for (size_t i = 0; i < city.playerStarts.size(); ++i) {
        // Named from 1, like the levels, while the racer starts below are named by their index
        // from 0.
        auto* marker = scene.Create("Level " + std::to_string(i + 1), &players->transform());
        marker->transform().SetPositionAndRotation(city.playerStarts[i].position, city.playerStarts[i].rotation);
    }
    engine::GameObject* racers = scene.Create("Racer Starts");
    for (AreaType area : {AreaType::Town, AreaType::Suburbs, AreaType::Desert}) {
        auto* group = scene.Create(AreaName(area), &racers->transform());
        const auto& starts = city.RacerStarts(area);
        for (size_t i = 0; i < starts.size(); ++i) {
            auto* marker = scene.Create(std::to_string(i), &group->transform());
            marker->transform().SetPositionAndRotation(starts[i].position, starts[i].rotation);
        }
    }
}

}  // namespace game
