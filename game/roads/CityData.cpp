#include "game/roads/CityData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/platform/Assets.h"

namespace game {

using engine::Vector3;
using nlohmann::json;

namespace {

// Map cell steps and world directions, clockwise from north: N, E, S, W.
constexpr int kColumnStep[4] = {0, 1, 0, -1};
constexpr int kRowStep[4] = {-1, 0, 1, 0};
const Vector3 kDirection[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json ReadJson(const std::string& path) {
    try {
        return json::parse(ReadFile(path));
    } catch (const json::parse_error& e) {
        Fail(path, std::string("is not valid JSON (") + e.what() + ")");
    }
}

AreaType ParseArea(const json& value, const std::string& where) {
    std::string name = value.is_string() ? value.get<std::string>() : "";
    for (int i = 0; i < kAreaCount; ++i)
        if (name == AreaName(AreaType(i))) return AreaType(i);
    Fail(where, "unknown district '" + value.dump() + "' (Town, Suburbs or Desert)");
}

int ParseHeading(const json& value, const std::string& where) {
    static const char* names[4] = {"N", "E", "S", "W"};
    std::string name = value.is_string() ? value.get<std::string>() : "";
    for (int i = 0; i < 4; ++i)
        if (name == names[i]) return i;
    Fail(where, "unknown heading '" + value.dump() + "' (N, E, S or W)");
}

RoadPoint::State ParseState(const std::string& name, const std::string& where) {
    if (name == "In") return RoadPoint::State::In;
    if (name == "Out") return RoadPoint::State::Out;
    if (name == "Middle") return RoadPoint::State::Middle;
    Fail(where, "unknown point state '" + name + "' (In, Out or Middle)");
}

RoadObject::RoadType ParseRoadType(const std::string& name, const std::string& where) {
    for (auto t : {RoadObject::RoadType::Straight, RoadObject::RoadType::Corner, RoadObject::RoadType::Intersection,
                   RoadObject::RoadType::TIntersection})
        if (name == RoadTypeName(t)) return t;
    Fail(where, "unknown road type '" + name + "'");
}

std::pair<int, int> ParseCell(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer())
        Fail(where, "a cell is [column, row]");
    return {value[0].get<int>(), value[1].get<int>()};
}

std::map<std::string, CityData::PieceTemplate> ParseTemplates(const json& root, const std::string& file) {
    std::map<std::string, CityData::PieceTemplate> out;
    for (auto& [name, t] : root.at("templates").items()) {
        std::string where = file + ": template " + name;
        CityData::PieceTemplate piece;
        piece.name = name;
        piece.roadType = ParseRoadType(t.at("roadType").get<std::string>(), where);
        std::map<std::string, int> index;
        for (const json& p : t.at("points")) {
            CityData::PointTemplate point;
            point.name = p.at("name").get<std::string>();
            point.state = ParseState(p.at("state").get<std::string>(), where);
            const json& at = p.at("at");
            if (!at.is_array() || at.size() != 2) Fail(where, "point '" + point.name + "': 'at' is [right, forward]");
            point.localPosition = Vector3(at[0].get<float>(), 0.0f, at[1].get<float>());
            point.turn = p.value("turn", false);
            std::string signal = p.value("signal", std::string());
            if (signal == "forward")
                point.signal = CityData::SignalAxis::Forward;
            else if (signal == "right")
                point.signal = CityData::SignalAxis::Right;
            else if (!signal.empty())
                Fail(where, "point '" + point.name + "': signal is 'forward' or 'right'");
            if (index.count(point.name)) Fail(where, "two points are named '" + point.name + "'");
            index[point.name] = int(piece.points.size());
            piece.points.push_back(point);
        }
        for (const json& link : t.at("links")) {
            if (!link.is_array() || link.size() != 2) Fail(where, "a link is [from, to]");
            std::string from = link[0].get<std::string>(), to = link[1].get<std::string>();
            if (!index.count(from) || !index.count(to))
                Fail(where, "link " + link.dump() + " names a point the template does not have");
            piece.links.emplace_back(index[from], index[to]);
        }
        out[name] = std::move(piece);
    }
    return out;
}

// Reads one district's map into placed pieces; the shape and turn of each tile follow from which
// of its four neighbours are road.
void ParseMap(const CityData::District& district, const std::string& file, std::vector<CityData::Piece>& out) {
    const auto& rows = district.rows;
    auto isRoad = [&](int c, int r) {
        if (r < 0 || r >= int(rows.size()) || c < 0 || c >= int(rows[size_t(r)].size())) return false;
        char ch = rows[size_t(r)][size_t(c)];
        return ch == '#' || ch == '+' || ch == '=';
    };
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
            char ch = rows[size_t(r)][size_t(c)];
            std::string where = file + ":" + std::to_string(r + 1) + ":" + std::to_string(c + 1);
            if (ch == '.' || ch == ' ') continue;
            if (!isRoad(c, r)) Fail(where, std::string("unknown map character '") + ch + "' (. # + =)");
            bool has[4];
            int count = 0;
            for (int d = 0; d < 4; ++d) {
                has[d] = isRoad(c + kColumnStep[d], r + kRowStep[d]);
                count += has[d];
            }
            CityData::Piece piece;
            piece.area = district.area;
            piece.column = c;
            piece.row = r;
            piece.position = CityData::CellPosition(district, c, r);
            piece.signalled = ch == '+';
            piece.notSpawnable = ch == '=';
            int turn = 0;  // forward faces direction `turn`
            switch (count) {
                case 0:
                    Fail(where, "a road tile with no road next to it");
                case 1:
                    piece.templateName = "DeadEnd";
                    piece.notSpawnable = true;
                    for (int d = 0; d < 4; ++d)
                        if (has[d]) turn = (d + 2) % 4;  // the road behind, the turning bay ahead
                    break;
                case 2:
                    if (has[0] && has[2]) {
                        piece.templateName = "Straight";
                        turn = 0;
                    } else if (has[1] && has[3]) {
                        piece.templateName = "Straight";
                        turn = 1;
                    } else {
                        piece.templateName = "Corner";  // opens forward and to the left
                        for (int d = 0; d < 4; ++d)
                            if (has[d] && has[(d + 3) % 4]) turn = d;
                    }
                    break;
                case 3:
                    piece.templateName = "TIntersection";  // closed behind
                    for (int d = 0; d < 4; ++d)
                        if (!has[d]) turn = (d + 2) % 4;
                    break;
                default:
                    piece.templateName = "Intersection";
                    break;
            }
            if (piece.signalled && count < 3) Fail(where, "signals ('+') stand only on crossings and T-junctions");
            piece.yaw = 90.0f * float(turn);
            out.push_back(piece);
        }
    }
}

CityData::Placement ParseStart(const CityData& city, AreaType area, const json& value, const std::string& where) {
    const CityData::District* district = city.FindDistrict(area);
    if (!district) Fail(where, std::string("no map for ") + AreaName(area));
    auto [c, r] = ParseCell(value.at("cell"), where);
    int heading = ParseHeading(value.at("heading"), where);
    CityData::Placement p;
    p.area = area;
    Vector3 right = kDirection[(heading + 1) % 4];
    Vector3 ahead = kDirection[heading];
    p.position = CityData::CellPosition(*district, c, r) + right * city.startLane + ahead * city.startAhead +
                 Vector3(0.0f, city.startHeight, 0.0f);
    p.rotation = engine::Quat::Euler(0.0f, 90.0f * float(heading), 0.0f);
    return p;
}

}  // namespace

Vector3 CityData::CellPosition(const District& district, int column, int row) {
    return Vector3(district.originX + RoadObject::kPieceSize * float(column), 0.0f,
                   district.originZ - RoadObject::kPieceSize * float(row));
}

CityData CityData::Load(const std::string& folder) {
    CityData city;
    std::string cityFile = folder + "/city.json";
    std::string piecesFile = folder + "/pieces.json";
    json root = ReadJson(cityFile);
    json pieces = ReadJson(piecesFile);
    try {
        city.templates = ParseTemplates(pieces, piecesFile);
    } catch (const json::exception& e) {
        Fail(piecesFile, e.what());
    }
    for (const char* needed : {"Straight", "Corner", "Intersection", "TIntersection", "DeadEnd"})
        if (!city.templates.count(needed)) Fail(piecesFile, std::string("has no template '") + needed + "'");

    try {
        city.startHeight = root.value("startHeight", city.startHeight);
        city.startLane = root.value("startLane", city.startLane);
        city.startAhead = root.value("startAhead", city.startAhead);
        for (const json& d : root.at("districts")) {
            District district;
            district.area = ParseArea(d.at("area"), cityFile);
            if (city.FindDistrict(district.area))
                Fail(cityFile, std::string("two maps for ") + AreaName(district.area));
            district.mapFile = d.at("map").get<std::string>();
            district.originX = d.at("origin").at(0).get<float>();
            district.originZ = d.at("origin").at(1).get<float>();
            district.straightSpeed = d.at("speed").at("straight").get<int>();
            district.turnSpeed = d.at("speed").at("turn").get<int>();
            std::istringstream map(ReadFile(folder + "/" + district.mapFile));
            for (std::string line; std::getline(map, line);) {
                while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
                district.rows.push_back(line);
            }
            while (!district.rows.empty() && district.rows.back().empty()) district.rows.pop_back();
            city.districts.push_back(std::move(district));
        }
        for (const District& district : city.districts) ParseMap(district, district.mapFile, city.pieces);

        const json& racers = root.at("racerStarts");
        for (auto& [name, list] : racers.items()) {
            AreaType area = ParseArea(json(name), cityFile + ": racerStarts");
            auto& starts = area == AreaType::Suburbs  ? city.racerStartsSuburbs
                           : area == AreaType::Desert ? city.racerStartsDesert
                                                      : city.racerStartsTown;
            for (const json& s : list)
                starts.push_back(ParseStart(city, area, s, cityFile + ": racer start in " + name));
        }
        int level = 1;
        for (const json& s : root.at("playerStarts")) {
            std::string where = cityFile + ": player start " + std::to_string(level);
            if (s.contains("level") && s.at("level").get<int>() != level)
                Fail(where, "player starts are listed level by level, from 1");
            city.playerStarts.push_back(ParseStart(city, ParseArea(s.at("area"), where), s, where));
            ++level;
        }
        int index = 0;
        for (const json& w : root.at("walls")) {
            std::string where = cityFile + ": wall " + std::to_string(index++);
            AreaType behind = ParseArea(w.at("from").at("area"), where);
            AreaType ahead = ParseArea(w.at("to").at("area"), where);
            const District* from = city.FindDistrict(behind);
            const District* to = city.FindDistrict(ahead);
            if (!from || !to) Fail(where, "names a district without a map");
            auto [fc, fr] = ParseCell(w.at("from").at("cell"), where);
            auto [tc, tr] = ParseCell(w.at("to").at("cell"), where);
            Vector3 a = CellPosition(*from, fc, fr), b = CellPosition(*to, tc, tr);
            Wall wall;
            wall.type = ahead;
            wall.areaBehind = behind;
            wall.levelUnlock = w.at("levelUnlock").get<int>();
            wall.position = (a + b) * 0.5f;
            Vector3 forward = engine::Vec3::Normalized(b - a);
            if (forward == Vector3(0.0f)) Fail(where, "its two cells are the same place");
            wall.rotation = engine::Quat::LookRotation(forward);
            city.walls.push_back(wall);
        }
    } catch (const json::exception& e) {
        Fail(cityFile, e.what());
    }
    return city;
}

const CityData& CityData::Shipped() {
    static const CityData city = Load(ShippedFolder());
    return city;
}

std::string CityData::ShippedFolder() {
    return engine::Assets::Path("city");
}

const std::vector<CityData::Placement>& CityData::RacerStarts(AreaType area) const {
    switch (area) {
        case AreaType::Suburbs:
            return racerStartsSuburbs;
        case AreaType::Desert:
            return racerStartsDesert;
        default:
            return racerStartsTown;
    }
}

const CityData::District* CityData::FindDistrict(AreaType area) const {
    for (const District& d : districts)
        if (d.area == area) return &d;
    return nullptr;
}

const CityData::Piece* CityData::PieceAt(AreaType area, int column, int row) const {
    for (const Piece& p : pieces)
        if (p.area == area && p.column == column && p.row == row) return &p;
    return nullptr;
}

}  // namespace game
