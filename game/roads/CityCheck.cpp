/*
 * Builds a city in a scene of its own and collects what is wrong with it as lines of text.
 * CheckCity loads the data, looks for pieces sharing a tile, and runs CityBuilder while a log
 * listener turns warnings into problems. The linked network, the starts and walls, and the level
 * table are then checked in that order, all adding to one list. A failed load or build ends the
 * check early with the exception's text, because the later steps need the road owner. RunCityCheck
 * prints the result and turns it into an exit code.
 */
#include "game/roads/CityCheck.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/storage/File.h"
#include "game/core/LevelTable.h"
#include "game/roads/CityBuilder.h"
#include "game/roads/PivotGrid.h"
#include "game/roads/RoadLinking.h"

namespace game {

namespace {

using engine::Vector3;

// Gives 'piece/point' in quotes, since point names come from the templates and repeat from piece
// to piece; a point without a parent gives its bare name.
std::string PointName(const RoadPoint& point) {
    engine::Transform* parent = point.transform().parent();
    return "'" + (parent ? parent->gameObject().name() + "/" : std::string()) + point.name() + "'";
}

RoadObject* PieceOf(const RoadPoint& point) {
    return point.GetComponentInParent<RoadObject>();
}

// The piece of `area` whose tile holds `position`, if any.
const CityData::Piece* TileAt(const CityData& city, AreaType area, const Vector3& position) {
    // The comparison is strict and ignores height: a position exactly half a piece from a pivot,
    // on the edge between two tiles, belongs to neither.
    const float half = RoadObject::kPieceSize / 2.0f;
    for (const CityData::Piece& p : city.pieces)
        if (p.area == area && std::fabs(p.position.x - position.x) < half &&
            std::fabs(p.position.z - position.z) < half)
            return &p;
    return nullptr;
}

std::string Where(const Vector3& p) {
    return engine::Format("({0}, {1})", p.x, p.z);
}

// A place off the roads may lie beyond the end of its district's map: then the map is most
// likely short (cut off while written or copied) and is the file to name, not city.json. Gives
// the line for such a place, or nothing when its cell is inside the map. `what` is the place as
// the other lines name it ("racer start 2 of Town at (114, -62)").
std::string BeyondTheMap(const CityData& city, AreaType area, const Vector3& position, const std::string& what) {
    const CityData::District* district = city.FindDistrict(area);
    if (!district) return {};
    // The origin is the centre of cell (0, 0), and floor(x + 0.5) rounds to the nearest cell: 0.4
    // of a piece left of the origin gives floor(0.1) = 0, 0.6 left gives floor(-0.1) = -1. Rows
    // grow as z falls. Both stay doubles, because a negative number must not be cast to size_t
    // before the range test below.
    const double column = std::floor((double(position.x) - district->originX) / RoadObject::kPieceSize + 0.5);
    const double row = std::floor((district->originZ - double(position.z)) / RoadObject::kPieceSize + 0.5);
    const auto& rows = district->rows;
    const size_t n = rows.size();
    // The row is tested first, as it indexes `rows`; the column is then held against the length of
    // that very row, since rows may differ in length.
    if (row >= 0.0 && row < double(n) && column >= 0.0 && column < double(rows[size_t(row)].size())) return {};
    const std::string extent =
        row >= 0.0 && row < double(n)
            ? engine::Format("its row {0} has {1} columns, the place is in column {2}", row, rows[size_t(row)].size(),
                             column)
            : engine::Format("it has {0} rows, the place is in row {1}", n, row);
    // Both signs are needed to call the map cut: no line end after the last row, and a last row
    // shorter than the one above. The n >= 2 test guards rows[n - 2].
    const bool cut = district->endsWithoutLineEnd && n >= 2 && rows[n - 1].size() < rows[n - 2].size();
    return engine::Format("{0}: city.json places {1} beyond the end of the {2} map ({3}){4}", district->mapFile, what,
                          AreaName(area), extent,
                          cut ? engine::Format("; the file ends in the middle of its line {0} ({1} columns where the "
                                               "line above has {2}, and no line end), as if cut short",
                                               n, rows[n - 1].size(), rows[n - 2].size())
                              : "");
}

// Traffic keeps right: a link that runs along a road axis must lie on the right of the road's
// centre line (the piece's pivot, or the edge between two pieces). Turns are not judged.
bool DrivesOnTheLeft(const RoadObject& piece, const RoadPoint& from, const RoadObject& other, const RoadPoint& to) {
    Vector3 a = from.transform().position(), b = to.transform().position();
    Vector3 travel = engine::Vec3::Normalized(b - a);
    // 0.99 is the cosine of about 8 degrees: a link further than that from both the x and the z
    // axis counts as a turn and passes.
    if (std::fabs(travel.x) < 0.99f && std::fabs(travel.z) < 0.99f) return false;
    Vector3 centre = (piece.transform().position() + other.transform().position()) * 0.5f;
    // Travel turned a quarter to the right, seen from above: heading along +z (0, 0, 1) gives +x,
    // heading along +x gives -z.
    Vector3 right(travel.z, 0.0f, -travel.x);
    // Projects the link's midpoint, taken from the centre line, onto the right-hand side. Heading
    // along +z with the midpoint 2 m towards -x gives -2, so the link is on the left; a link
    // exactly on the centre line gives 0 and is reported too.
    return engine::Vec3::Dot((a + b) * 0.5f - centre, right) <= 0.0f;
}

// Every point reaches every other one, both ways: one strongly connected network.
void CheckConnected(const std::string& district, const std::vector<RoadPoint*>& points,
                    std::vector<std::string>& problems) {
    // The searches below start at point 0, so there has to be one.
    if (points.empty()) return;
    std::map<const RoadPoint*, size_t> index;
    for (size_t i = 0; i < points.size(); ++i) index[points[i]] = i;
    std::vector<std::vector<size_t>> forward(points.size()), backward(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        for (const auto& link : points[i]->connectedPoints) {
            auto it = index.find(link.Get());
            // Links to points of another district, and links whose target is gone, have no index
            // here and are dropped. A way round through another district therefore does not count
            // as a connection.
            if (it == index.end()) continue;
            forward[i].push_back(it->second);
            backward[it->second].push_back(i);
        }
    }
    // Counts and marks the points that can be reached from point 0 along the given edges. A point
    // is marked when it is pushed, so each one enters the stack once and loops in the road end.
    auto reached = [&](const std::vector<std::vector<size_t>>& edges) {
        std::vector<bool> seen(points.size(), false);
        std::vector<size_t> stack{0};
        seen[0] = true;
        size_t count = 1;
        while (!stack.empty()) {
            size_t at = stack.back();
            stack.pop_back();
            for (size_t next : edges[at])
                if (!seen[next]) {
                    seen[next] = true;
                    ++count;
                    stack.push_back(next);
                }
        }
        return std::make_pair(count, seen);
    };
    // Two searches from one point are enough. If point 0 reaches every point, and every point
    // reaches it (the search over the reversed links), then any A gets to any B by way of point 0.
    auto [outCount, outSeen] = reached(forward);
    auto [inCount, inSeen] = reached(backward);
    if (outCount == points.size() && inCount == points.size()) return;
    std::string example;
    for (size_t i = 0; i < points.size() && example.empty(); ++i)
        if (!outSeen[i] || !inSeen[i]) example = PointName(*points[i]);
    problems.push_back(engine::Format(
        "{0} is not one strongly connected network: from {1} {2} points cannot be reached and {3} cannot drive "
        "back to it (for example {4})",
        district, PointName(*points[0]), points.size() - outCount, points.size() - inCount, example));
}

// Places beyond the end of a map go to `mapProblems`, which the check lists first.
void CheckSpawnData(const CityData& city, RoadParent& owner, std::vector<std::string>& problems,
                    std::vector<std::string>& mapProblems) {
    // Puts a misplaced start into exactly one of the two lists, so that it is reported once: as
    // beyond the map when its cell lies outside, otherwise with the caller's line.
    auto offRoad = [&](AreaType area, const Vector3& position, const std::string& what, const std::string& line) {
        const std::string beyond = BeyondTheMap(city, area, position, what);
        if (beyond.empty())
            problems.push_back(line);
        else
            mapProblems.push_back(beyond);
    };
    for (AreaType area : {AreaType::Town, AreaType::Suburbs, AreaType::Desert}) {
        const auto& starts = city.RacerStarts(area);
        size_t needed = area == AreaType::Town ? 2 : 1;
        if (starts.size() < needed)
            problems.push_back(engine::Format("city.json: {0} needs at least {2} racer starts and has {1}{3}",
                                              AreaName(area), starts.size(), needed,
                                              area == AreaType::Town ? " (start 0 is kept for level 1)" : ""));
        for (size_t i = 0; i < starts.size(); ++i) {
            if (!TileAt(city, area, starts[i].position)) {
                const std::string what =
                    engine::Format("racer start {0} of {1} at {2}", i, AreaName(area), Where(starts[i].position));
                offRoad(area, starts[i].position, what,
                        engine::Format("city.json: {0} is not on a {1} road", what, AreaName(area)));
                // A start off the road is already reported, so its first drive is not judged as
                // well.
                continue;
            }
            // A racer drives first to the nearest point: it must lie ahead, not behind the car.
            RoadPoint* first = owner.ClosestRoadTo(starts[i].position, area);
            // The dot product with the heading is positive only for a point in front: one 5 m
            // straight behind gives -5 and one exactly abeam gives 0, and both are reported.
            Vector3 heading = starts[i].rotation * engine::Vec3::forward;
            if (first && engine::Vec3::Dot(first->transform().position() - starts[i].position, heading) <= 0.0f)
                problems.push_back(
                    engine::Format("city.json: racer start {0} of {1} at {2} would drive first to {3}, behind it", i,
                                   AreaName(area), Where(starts[i].position), PointName(*first)));
        }
    }
    if (city.playerStarts.empty()) problems.push_back("city.json: there is no player start (level 1 needs one)");
    for (size_t i = 0; i < city.playerStarts.size(); ++i) {
        const auto& start = city.playerStarts[i];
        if (!TileAt(city, start.area, start.position)) {
            const std::string what =
                engine::Format("the player start of level {0} at {1}", i + 1, Where(start.position));
            offRoad(start.area, start.position, what,
                    engine::Format("city.json: {0} is not on a {1} road", what, AreaName(start.area)));
        }
    }
    for (size_t i = 0; i < city.walls.size(); ++i) {
        const auto& wall = city.walls[i];
        // For a wall on the edge between two tiles, half a piece either way lands in the middle of
        // the tile on that side. The tile behind must belong to areaBehind and the one ahead to
        // wall.type.
        Vector3 forward = wall.rotation * engine::Vec3::forward * (RoadObject::kPieceSize / 2.0f);
        if (!TileAt(city, wall.areaBehind, wall.position - forward) ||
            !TileAt(city, wall.type, wall.position + forward)) {
            const std::string what = engine::Format("wall {0} at {1}", i, Where(wall.position));
            // The side behind is tried first and the side ahead only if that one is inside its
            // map, so a wall adds one line even when both sides are off the road.
            std::string beyond = BeyondTheMap(city, wall.areaBehind, wall.position - forward, what);
            if (beyond.empty()) beyond = BeyondTheMap(city, wall.type, wall.position + forward, what);
            if (!beyond.empty())
                mapProblems.push_back(beyond);
            else
                problems.push_back(engine::Format("city.json: {0} does not stand between a {1} road and a {2} road",
                                                  what, AreaName(wall.areaBehind), AreaName(wall.type)));
        }
    }
}

// With the level table beside the city (assets/levels.json): every level has a player start in
// the district it is played in, and each wall is open by the first level played behind it.
void CheckAgainstLevels(const CityData& city, const std::string& levelsFile, std::vector<std::string>& problems) {
    // A city without a level table beside it is not a problem, and these checks are skipped; a
    // table that is there but fails to load is reported with the loader's own message.
    if (!engine::File::Exists(levelsFile)) return;
    std::vector<AreaType> levels;
    try {
        for (const LevelInfo& row : LevelTable::Load(levelsFile).levelsInfo) levels.push_back(row.AreaType);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
        return;
    }
    if (city.playerStarts.size() < levels.size())
        problems.push_back(engine::Format("the level table has {0} levels but there are player starts for {1}",
                                          levels.size(), city.playerStarts.size()));
    // Compares only levels that have a start; missing starts are covered by the line above, and
    // starts beyond the last level are not judged.
    for (size_t i = 0; i < levels.size() && i < city.playerStarts.size(); ++i)
        if (city.playerStarts[i].area != levels[i])
            problems.push_back(engine::Format("the player start of level {0} is in {1} but the level is played in {2}",
                                              i + 1, AreaName(city.playerStarts[i].area), AreaName(levels[i])));
    for (size_t w = 0; w < city.walls.size(); ++w) {
        const auto& wall = city.walls[w];
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i] != wall.type) continue;
            // levelUnlock counts levels from 1, hence i + 1. If the first level played in the
            // district is 5, a wall opening at 5 is fine and one opening at 6 is reported.
            if (wall.levelUnlock > int(i + 1))
                problems.push_back(
                    engine::Format("wall {0} into {1} opens at level {2} but level {3} is already played in {1}", w,
                                   AreaName(wall.type), wall.levelUnlock, i + 1));
            // Only the first level played behind the wall matters, since later ones have higher
            // numbers. A wall into a district that no level uses is never reported.
            break;
        }
    }
}

}  // namespace

// Checks the network district by district and returns the counts for the summary line, problems or
// not. It reads the links as they stand, so the owner's linking pass must have run before. The
// link count takes in every entry of connectedPoints, including those reported as gone or as
// crossing into another district.
std::string CheckRoadNetwork(RoadParent& owner, std::vector<std::string>& problems) {
    std::string summary;
    for (AreaType area : {AreaType::Town, AreaType::Suburbs, AreaType::Desert}) {
        const std::string district = AreaName(area);
        const auto& pieces = owner.RoadsDependingOnArea(area);
        if (pieces.empty()) problems.push_back(district + " has no road pieces");
        std::vector<RoadPoint*> points;
        size_t links = 0;
        for (RoadObject* piece : pieces) {
            if (piece->roadPoints.empty()) problems.push_back("'" + piece->name() + "' is a piece with no points");
            for (RoadPoint* point : piece->roadPoints) {
                points.push_back(point);
                links += point->connectedPoints.size();
                if (point->connectedPoints.empty())
                    problems.push_back(PointName(*point) + " can be reached by cars but has no successor");
                for (const auto& link : point->connectedPoints) {
                    if (!link) {
                        problems.push_back(PointName(*point) + " has a successor that no longer exists");
                        // The tests below read the link's target, so a dead link has to stop here.
                        continue;
                    }
                    float length = engine::Vec3::Distance(point->transform().position(), link->transform().position());
                    if (length > RoadObject::kPieceSize)
                        problems.push_back(engine::Format("the link {0} -> {1} jumps {2} m", PointName(*point),
                                                          PointName(*link), length));
                    // The target's piece may be missing; the side and district tests are then
                    // skipped, while the length has been tested already.
                    RoadObject* target = PieceOf(*link);
                    if (target && DrivesOnTheLeft(*piece, *point, *target, *link))
                        problems.push_back(engine::Format("the link {0} -> {1} runs on the left of the road",
                                                          PointName(*point), PointName(*link)));
                    if (target && target->AreaType != piece->AreaType)
                        problems.push_back(engine::Format("the link {0} -> {1} crosses from {2} to {3}",
                                                          PointName(*point), PointName(*link),
                                                          AreaName(piece->AreaType), AreaName(target->AreaType)));
                }
            }
        }
        // Runs once the points of all the district's pieces are gathered, since a link may lead to
        // a piece that comes later in the list.
        CheckConnected(district, points, problems);
        summary += engine::Format("{0}{1} {2} pieces, {3} points, {4} links", summary.empty() ? "" : "; ", district,
                                  pieces.size(), points.size(), links);
    }
    return summary;
}

// `loaded`, if given, receives the city only when the check runs to its end, which it also does
// with problems found. After a failed load or build it is left untouched.
CityCheckResult CheckCity(const std::string& folder, CityData* loaded) {
    CityCheckResult result;
    auto& problems = result.problems;
    CityData city;
    try {
        city = CityData::Load(folder);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
        return result;
    }

    std::vector<Vector3> pivots;
    pivots.reserve(city.pieces.size());
    for (const CityData::Piece& piece : city.pieces) pivots.push_back(piece.position);
    const PivotGrid grid(std::move(pivots), RoadObject::kPieceSize);
    // The grid hands back only pieces near this one, which spares comparing all pairs. j > i
    // reports each pair once and keeps a piece from being matched with itself.
    for (size_t i = 0; i < city.pieces.size(); ++i)
        for (size_t j : grid.Within(city.pieces[i].position, RoadObject::kNeighbourTolerance))
            if (j > i)
                problems.push_back(engine::Format("{0} {1},{2} and {3} {4},{5} stand on the same tile",
                                                  AreaName(city.pieces[i].area), city.pieces[i].column,
                                                  city.pieces[i].row, AreaName(city.pieces[j].area),
                                                  city.pieces[j].column, city.pieces[j].row));

    // What the linking pass warns about is a problem of the map.
    int listener = engine::Debug::AddListener([&](engine::LogLevel level, const std::string& line) {
        // The listener writes into this call's problem list, so warnings land among the problems
        // in the order they are logged.
        if (level != engine::LogLevel::Info) problems.push_back(line);
    });
    engine::Scene scene("City check");
    RoadParent* owner = nullptr;
    bool& logLinking = scene.System<RoadLinking>().logLinking;
    logLinking = false;  // a line per neighbour says nothing the check does not
    try {
        owner = CityBuilder::Build(scene, city);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    // Reached after a failed build too, because the exception is caught above. The listener refers
    // to locals of this call and must not outlive it.
    engine::Debug::RemoveListener(listener);
    // Still null when the build threw; its message is already in the list.
    if (!owner) return result;

    result.summary = CheckRoadNetwork(*owner, problems);
    std::vector<std::string> mapProblems;
    CheckSpawnData(city, *owner, problems, mapProblems);
    // A map cut short strands cars too, but its line is the one that says what to mend.
    problems.insert(problems.begin(), mapProblems.begin(), mapProblems.end());
    // The table is looked for beside the city folder: "assets/city" leads to "assets/levels.json".
    // The folder must come without a trailing slash, since parent_path would then strip only the
    // slash and the table would be sought inside the folder.
    CheckAgainstLevels(city, (std::filesystem::path(folder).parent_path() / "levels.json").string(), problems);
    // Moved out last, because the checks above still read the city.
    if (loaded) *loaded = std::move(city);
    return result;
}

// Returns 0 for a city without problems and 1 otherwise, whatever their number, so that it can
// serve as a process exit code.
int RunCityCheck(const std::string& folder, std::ostream& out) {
    CityCheckResult result = CheckCity(folder);
    if (result.ok()) {
        out << "city ok: " << result.summary << "\n";
        return 0;
    }
    out << "city check: " << result.problems.size() << " problem" << (result.problems.size() == 1 ? "" : "s") << " in "
        << folder << "\n";
    for (const std::string& p : result.problems) out << "  " << p << "\n";
    return 1;
}

// Checks the shipped city and prints to standard output. The log's echo to stderr is on when it
// returns, whatever it was before.
int RunCityCheck() {
    engine::Debug::SetEchoToStderr(false);  // the linking pass logs a line per neighbour
    int code = RunCityCheck(CityData::ShippedFolder(), std::cout);
    engine::Debug::SetEchoToStderr(true);
    return code;
}

}  // namespace game
