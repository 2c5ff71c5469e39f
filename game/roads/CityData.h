#pragma once
// The city as authored in assets/city/: one ASCII map per district (a character per 16 m road
// tile), one template per piece type (its navigation points and the links inside it), and the
// places where racers and the player start and where the area walls stand. Loading turns the
// maps into a list of placed pieces; CityBuilder makes scene objects of them.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "game/core/AreaType.h"
#include "game/roads/RoadObject.h"
#include "game/roads/RoadPoint.h"

namespace game {

class CityData {
public:
    // A position and heading in the world, in one district.
    struct Placement {
        AreaType area = AreaType::Town;
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // An area wall: forward points into `type`, its back faces `areaBehind`.
    struct Wall {
        AreaType type = AreaType::Town;
        AreaType areaBehind = AreaType::Town;
        int levelUnlock = 1;  // first level at which the wall is an open gate
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    enum class SignalAxis { None, Forward, Right };  // a point's travel axis, in its piece's frame
    struct PointTemplate {
        std::string name;
        RoadPoint::State state = RoadPoint::State::In;
        engine::Vector3 localPosition{0.0f};
        bool turn = false;  // the stretch towards it is a turn: the district's turn speed
        SignalAxis signal = SignalAxis::None;
    };
    struct PieceTemplate {
        std::string name;
        RoadObject::RoadType roadType = RoadObject::RoadType::Straight;
        std::vector<PointTemplate> points;
        std::vector<std::pair<int, int>> links;  // point indices, in successor order
    };
    struct District {
        AreaType area = AreaType::Town;
        std::string mapFile;
        float originX = 0.0f;  // world pivot of the map's top-left tile
        float originZ = 0.0f;
        int straightSpeed = 1;
        int turnSpeed = 1;
        std::vector<std::string> rows;
        bool endsWithoutLineEnd = false;  // the file's last byte is not a line end (a cut file)
    };
    struct Piece {
        std::string templateName;
        AreaType area = AreaType::Town;
        int column = 0;
        int row = 0;
        engine::Vector3 position{0.0f};
        float yaw = 0.0f;  // degrees about up; 0 faces +z (north)
        bool signalled = false;
        bool notSpawnable = false;
    };

    std::vector<District> districts;
    std::map<std::string, PieceTemplate> templates;
    std::vector<Piece> pieces;  // district by district, each map row by row
    std::vector<Placement> racerStartsTown;
    std::vector<Placement> racerStartsSuburbs;
    std::vector<Placement> racerStartsDesert;
    std::vector<Placement> playerStarts;  // entry n - 1 for level n
    std::vector<Wall> walls;
    float startHeight = 0.85f;  // m above the road
    float startLane = 2.0f;     // m right of the tile's centre line: the right-hand lane
    float startAhead = 2.0f;    // m ahead of the tile's centre, so the nearest point is the one ahead

    // Reads city.json, pieces.json and the maps from `folder`. A missing or damaged file, a value
    // of the wrong kind, or a map that cannot be read as roads (or has none) throws
    // std::runtime_error naming the file and the place. Starts and walls off the roads are found
    // by the checks of LoadChecked.
    static CityData Load(const std::string& folder);
    // Load, then the checks of --check-city (CheckCity); the first problem (with the count of
    // the others) throws std::runtime_error.
    static CityData LoadChecked(const std::string& folder);
    // The city shipped with the game, loaded and checked once.
    static const CityData& Shipped();
    static std::string ShippedFolder();

    const std::vector<Placement>& RacerStarts(AreaType area) const;
    const District* FindDistrict(AreaType area) const;
    const Piece* PieceAt(AreaType area, int column, int row) const;
    // World pivot of a map cell of a district.
    static engine::Vector3 CellPosition(const District& district, int column, int row);
};

}  // namespace game
